// The studio's work in the browser's own storage (IndexedDB), so that a reload finds it again
// until the author discards it. A note in localStorage tells the page, before it loads the
// studio, that there is work to take up.
const kDatabase = 'vesk-studio', kStore = 'work', kKey = 'desk';
export const kWorkNote = 'vesk-studio-work';

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(kDatabase, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kStore);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function transact(mode, work) {
  return open().then(db => new Promise((resolve, reject) => {
    const t = db.transaction(kStore, mode);
    const result = work(t.objectStore(kStore));
    t.oncomplete = () => { db.close(); resolve(result && result.result); };
    t.onerror = () => { db.close(); reject(t.error); };
  }));
}

// { name, files: [[path, bytes]], folders: [path] }
export async function saveWork(desk) {
  await transact('readwrite', store => store.put({ name: desk.name, files: [...desk.files], folders: [...desk.folders] }, kKey));
  try { localStorage.setItem(kWorkNote, '1'); } catch (e) { /* the work is kept all the same */ }
}
export function loadWork() { return transact('readonly', store => store.get(kKey)); }
export async function discardWork() {
  await transact('readwrite', store => store.delete(kKey));
  try { localStorage.removeItem(kWorkNote); } catch (e) { /* nothing to forget */ }
}
