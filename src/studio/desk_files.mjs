// A desktop as the studio holds it: files by their path below the desktop ("win/welcome.win",
// as the host names them) with their bytes, and folders, empty ones too; their DOS names; the
// desktop's text files as text and back, byte for byte; and the .zip files it comes in and
// goes out as.
import { unzipSync, zipSync } from 'fflate';

export class Desk {
  constructor(name, files = new Map(), folders = new Set()) {
    this.name = name;
    this.files = files;      // path -> Uint8Array
    this.folders = folders;  // paths of folders, without a trailing "/"
  }
  // Every folder a file lies in is a folder of the desktop.
  addFile(path, bytes) {
    this.files.set(path, bytes);
    const parts = path.split('/');
    for (let i = 1; i < parts.length; ++i) this.folders.add(parts.slice(0, i).join('/'));
  }
  addFolder(path) {
    const parts = path.split('/');
    for (let i = 1; i <= parts.length; ++i) this.folders.add(parts.slice(0, i).join('/'));
  }
  // The entries as the page's loader takes them: folders as paths ending in "/".
  entries() {
    return [...[...this.folders].map(path => ({ path: path + '/' })),
            ...[...this.files].map(([path, data]) => ({ path, data }))];
  }
  // Paths (files and folders) at or below path.
  below(path) {
    const inside = p => p === path || p.startsWith(path + '/');
    return { files: [...this.files.keys()].filter(inside), folders: [...this.folders].filter(inside) };
  }
}

// The DOS name of a host path, as the desktop's own files write it: "WIN\WELCOME.WIN". Host
// names that no DOS name fits (longer than 8.3, or with characters DOS does not take) are
// null: the desktop cannot open them.
const kDosCharacters = /^[A-Z0-9!#$%&'()\-@^_`{}~]+$/;
export function dosName(path) {
  const parts = path.split('/').map(part => {
    const upper = part.toUpperCase();
    const dot = upper.lastIndexOf('.');
    const base = dot > 0 ? upper.slice(0, dot) : upper, ext = dot > 0 ? upper.slice(dot + 1) : '';
    if (!base || base.length > 8 || ext.length > 3 || !kDosCharacters.test(base) || (ext && !kDosCharacters.test(ext)))
      return null;
    return ext ? base + '.' + ext : base;
  });
  return parts.includes(null) ? null : parts.join('\\');
}

// The host path a DOS name found by the checker means in this desktop: its files are matched
// without regard to case, as DOS matches them.
export function pathOfDosName(desk, name) {
  const wanted = name.replace(/\\/g, '/').toLowerCase();
  for (const path of desk.files.keys()) if (path.toLowerCase() === wanted) return path;
  return null;
}

// A name as the host's file: a DOS name cut to 8.3, lower case, as the desktop's files are.
export function hostNameFor(fileName, ext) {
  const base = fileName.replace(/\.[^.]*$/, '').toLowerCase().replace(/[^a-z0-9_-]/g, '').slice(0, 8) || 'new';
  return base + '.' + ext;
}

// The desktop's text files are bytes of the PC's code page: the studio edits each byte as the
// character of the same number, so that every byte comes back as it was; line ends as the
// file had them (CR LF for a new file, as the desktop's text files keep them).
export function textOf(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  const crlf = text.includes('\r\n') || !text.includes('\n');
  return { text: crlf ? text.replace(/\r\n/g, '\n') : text, lineEnd: crlf ? '\r\n' : '\n' };
}
export function bytesOf(text, lineEnd) {
  const joined = lineEnd === '\n' ? text : text.replace(/\n/g, lineEnd);
  const out = new Uint8Array(joined.length);
  for (let i = 0; i < joined.length; ++i) {
    const c = joined.charCodeAt(i);
    out[i] = c < 256 ? c : 0x3F;  // "?" for what no byte is
  }
  return out;
}

// The kinds of file the studio knows by their ending.
export function kindOf(path) {
  const ext = path.slice(path.lastIndexOf('.') + 1).toLowerCase();
  if (ext === 'win') return 'window';
  if (ext === 'ini') return 'ini';
  if (ext === 'glyphs') return 'glyphs';
  if (ext === 'ico') return 'icon';
  if (ext === 'gif') return 'gif';
  if (ext === 'fnt') return 'font';
  if (ext === 'vpl' || ext === 'txt' || ext === 'bdf') return 'text';
  return 'other';
}
export const isText = path => ['window', 'ini', 'glyphs', 'icon', 'text'].includes(kindOf(path));

// A .zip of the desktop: the files below one folder of the desktop's name, empty folders kept,
// so that unzipping it gives a folder that vesk -C runs.
export function zipOf(desk) {
  const entries = {};
  const root = desk.name.replace(/[\\/:*?"<>|]/g, '_') || 'desk';
  for (const folder of desk.folders) entries[root + '/' + folder + '/'] = new Uint8Array(0);
  for (const [path, data] of desk.files) entries[root + '/' + path] = data;
  return zipSync(entries, { level: 6, mtime: new Date(2000, 0, 1) });
}

// The desktop in a .zip: its files below the zip's one top folder when it has one (as a zipped
// folder has), else as they are.
export function deskOfZip(name, bytes) {
  const entries = unzipSync(bytes);
  const paths = Object.keys(entries).filter(p => !p.startsWith('__MACOSX/'));
  const tops = new Set(paths.map(p => p.split('/')[0]));
  const single = tops.size === 1 && paths.every(p => p.includes('/'));
  const top = single ? [...tops][0] : '';
  const desk = new Desk(top || name.replace(/\.zip$/i, ''));
  for (const p of paths) {
    const path = (single ? p.slice(top.length + 1) : p).split('/').filter(s => s && s !== '.' && s !== '..').join('/');
    if (!path) continue;
    if (p.endsWith('/')) desk.addFolder(path);
    else desk.addFile(path, entries[p]);
  }
  return desk;
}

// A desktop directory of a file system (the page's, or the tools'), read whole.
export function deskOfFs(FS, dir, name) {
  const desk = new Desk(name);
  const walk = (host, path) => {
    for (const entry of FS.readdir(host)) {
      if (entry === '.' || entry === '..') continue;
      const child = host + '/' + entry, rel = path ? path + '/' + entry : entry;
      if (FS.isDir(FS.stat(child).mode)) {
        desk.addFolder(rel);
        walk(child, rel);
      } else {
        desk.addFile(rel, FS.readFile(child));
      }
    }
  };
  walk(dir, '');
  return desk;
}

// Writes the desktop into dir of a file system, which is emptied first.
export function writeDeskToFs(FS, dir, desk) {
  removeFromFs(FS, dir);
  FS.mkdirTree(dir);
  for (const folder of desk.folders) FS.mkdirTree(dir + '/' + folder);
  for (const [path, data] of desk.files) FS.writeFile(dir + '/' + path, data);
}

export function removeFromFs(FS, path) {
  if (!FS.analyzePath(path).exists) return;
  if (!FS.isDir(FS.stat(path).mode)) {
    FS.unlink(path);
    return;
  }
  for (const entry of FS.readdir(path)) if (entry !== '.' && entry !== '..') removeFromFs(FS, path + '/' + entry);
  FS.rmdir(path);
}
