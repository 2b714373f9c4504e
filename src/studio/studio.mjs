// The studio: beside the running desktop, its files as a tree of their DOS names, an editor
// for its text files with deskcheck's findings at their lines as one types, the tools that
// make icons, the boot picture and fonts, and the desktop in and out as a folder or a .zip.
// The page loads this script on first use (its Studio button), so a page that only runs a
// desktop never fetches it.
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { syntaxHighlighting } from '@codemirror/language';
import { forEachDiagnostic, lintGutter, setDiagnostics } from '@codemirror/lint';
import { EditorState } from '@codemirror/state';
import { EditorView, highlightActiveLine, keymap, lineNumbers, placeholder } from '@codemirror/view';

import { Desk, bytesOf, deskOfFs, deskOfZip, dosName, hostNameFor, isText, kindOf, pathOfDosName, removeFromFs, textOf,
         zipOf } from './desk_files.mjs';
import { PageTools } from './page_tools.mjs';
import css from './studio.css';
import { deskHighlight, glyphLanguage, iniLanguage, windowLanguage } from './window_syntax.mjs';
import { discardWork, loadWork, saveWork } from './work_store.mjs';

// How long the editor waits after a keystroke before it asks deskcheck again.
const kCheckDelayMs = 150;

const html = `
<div class="studio-bar" role="toolbar" aria-label="The studio's commands">
  <button data-do="save" title="Write the file into the desktop (Ctrl+S)">Save</button>
  <button data-do="newFile" title="A new file in the chosen folder">New file</button>
  <button data-do="newFolder" title="A new folder in the chosen folder">New folder</button>
  <button data-do="rename" title="Rename the chosen file or folder">Rename</button>
  <button data-do="remove" title="Delete the chosen file or folder">Delete</button>
  <button data-do="iconFromPng" title="Make an icon of a PNG picture, with icontool">PNG to icon&hellip;</button>
  <button data-do="bootFromPng" title="Make the boot picture of a PNG picture, with picturetool">PNG to boot picture&hellip;</button>
  <button data-do="fontFromBdf" title="Make a font of a BDF font, with fonttool">BDF to font&hellip;</button>
  <button data-do="openZip" title="Open a desktop from a .zip file">Open .zip&hellip;</button>
  <button data-do="download" title="Download the desktop as a .zip that vesk -C runs once unzipped">Download .zip</button>
  <button data-do="discard" title="Forget the work kept in this browser and run the default desktop">Discard work</button>
  <input type="file" class="studio-pick" hidden>
</div>
<div class="studio-body">
  <nav class="studio-tree-box" aria-label="The desktop's files by their DOS names"><ul class="studio-tree"></ul></nav>
  <div class="studio-file">
    <div class="studio-file-name" aria-live="polite"></div>
    <div class="studio-preview"></div>
    <div class="studio-editor"></div>
  </div>
</div>
<div class="studio-findings-box"><h2 class="studio-findings-title">deskcheck</h2><ul class="studio-findings" aria-label="deskcheck's findings"></ul></div>
<p class="studio-said" role="status" aria-live="polite"></p>
`;

class Studio {
  constructor(vesk, Module, tools, root) {
    this.vesk = vesk;
    this.FS = Module.FS;
    this.tools = tools;
    this.root = root;
    this.desk = new Desk('desk');
    this.dir = '';            // the desktop's directory in the page's file system
    this.openPath = '';       // the file in the editor
    this.chosen = '';         // the file or folder chosen in the tree
    this.lineEnd = '\r\n';
    this.findings = [];
    this.checkTimer = 0;
    this.lastCheckMs = 0;
    this.$ = selector => root.querySelector(selector);
    this.view = new EditorView({ parent: this.$('.studio-editor'), state: this.editorState('', 'text') });
    root.querySelectorAll('[data-do]').forEach(b => b.addEventListener('click', () => this.run(b.dataset.do)));
    // A file dropped on the studio goes to the tool for it: on a tool's button to that tool, a
    // PNG elsewhere becomes an icon, a BDF file a font, a .zip the desktop.
    root.addEventListener('dragover', event => {
      event.preventDefault();
      event.stopPropagation();
    });
    root.addEventListener('drop', event => {
      event.preventDefault();
      event.stopPropagation();
      const files = Array.from(event.dataTransfer.files || []);
      if (files.length !== 1) {
        this.say('Drop one file on the studio: a PNG, a BDF font or a .zip of a desktop.');
        return;
      }
      const file = files[0], name = file.name.toLowerCase();
      const onButton = event.target.closest && event.target.closest('[data-do]');
      const tools = { iconFromPng: /\.png$/, bootFromPng: /\.png$/, fontFromBdf: /\.bdf$/, openZip: /\.zip$/ };
      let action = onButton && tools[onButton.dataset.do] && tools[onButton.dataset.do].test(name) ? onButton.dataset.do : null;
      if (!action) action = name.endsWith('.png') ? 'iconFromPng' : name.endsWith('.bdf') ? 'fontFromBdf' : name.endsWith('.zip') ? 'openZip' : null;
      if (!action) this.say(`The studio makes nothing of ${file.name}: drop a PNG, a BDF font or a .zip of a desktop.`);
      else this.run(action, file);
    });
    // Text not saved is in the editor only: closing or reloading the page asks first.
    addEventListener('beforeunload', event => {
      if (!this.unsaved()) return;
      event.preventDefault();
      event.returnValue = '';
    });
    // Ctrl+S saves from anywhere in the studio (the tree, a button), not only from the editor:
    // elsewhere it opened the browser's own "save page" dialog.
    root.addEventListener('keydown', event => {
      if (event.defaultPrevented || !(event.ctrlKey || event.metaKey) || event.altKey || event.key.toLowerCase() !== 's') return;
      event.preventDefault();
      this.run('save');
    });
    // Up and down go through the tree's entries, Home and End to its ends.
    this.$('.studio-tree').addEventListener('keydown', event => {
      const entries = [...root.querySelectorAll('.studio-entry')];
      const at = entries.indexOf(document.activeElement);
      const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: entries.length - 1 }[event.key];
      if (at < 0 || to === undefined || !entries[to]) return;
      event.preventDefault();
      entries[to].focus();
    });
  }

  editorState(text, kind) {
    const language = kind === 'window' ? [windowLanguage] : kind === 'ini' ? [iniLanguage] : kind === 'glyphs' ? [glyphLanguage] : [];
    return EditorState.create({
      doc: text,
      extensions: [
        lineNumbers(), history(), highlightActiveLine(), lintGutter(), syntaxHighlighting(deskHighlight), ...language,
        keymap.of([{ key: 'Mod-s', preventDefault: true, run: () => { this.run('save'); return true; } },
                   ...defaultKeymap, ...historyKeymap]),
        EditorView.updateListener.of(update => { if (update.docChanged) this.edited(); }),
        EditorView.contentAttributes.of({ 'aria-label': 'The file\'s text' }),
        EditorState.readOnly.of(!this.openPath),
        // With no text file open the editor says what it is for, rather than stand empty.
        ...(this.openPath ? [] : [placeholder(kind === 'other' ? 'No text in this file.' : 'Choose a file.')]),
      ],
    });
  }

  say(text) { this.$('.studio-said').textContent = text; }

  async run(action, ...args) {
    try {
      await this[action](...args);
    } catch (error) {
      this.say(error.message);
    }
  }

  // ---- The desktop the studio works on.
  // The machine has restarted on dir: the studio takes up its files. The packed desktop stays
  // as it came: the studio works on a copy of it, on which the machine restarts.
  follow(dir, name) {
    if (dir === this.dir) return;
    if (!dir.startsWith('/user/')) {
      // A fresh copy is no work of the author's yet: it is kept once it changes.
      this.copyOfPacked = true;
      this.vesk.loadFolder('desk', deskOfFs(this.FS, dir, 'desk').entries());
      return;
    }
    const fresh = this.copyOfPacked;
    this.copyOfPacked = false;
    this.dir = dir;
    this.desk = deskOfFs(this.FS, dir, name);
    this.openPath = '';
    this.chosen = '';
    this.view.setState(this.editorState('', 'text'));
    this.$('.studio-file-name').textContent = '';
    this.$('.studio-preview').textContent = '';
    this.showTree();
    if (!fresh) this.keep();
    this.checkNow();
  }
  start(desk) { this.vesk.loadFolder(desk.name, desk.entries()); }
  keep() { return saveWork(this.desk).catch(error => this.say('The browser did not keep the work: ' + error.message)); }

  // ---- The tree of DOS names.
  showTree() {
    const tree = this.$('.studio-tree');
    // The entries are made again: the one that had the focus gets it back, so that a keyboard
    // user goes on from where they were rather than from the top of the page.
    const focused = tree.contains(document.activeElement) ? document.activeElement.dataset.path : undefined;
    tree.textContent = '';
    const add = (parent, path) => {
      const folders = [...this.desk.folders].filter(f => f.startsWith(path) && !f.slice(path.length).includes('/')).sort();
      const files = [...this.desk.files.keys()].filter(f => f.startsWith(path) && !f.slice(path.length).includes('/')).sort();
      for (const entry of [...folders.map(f => [f, true]), ...files.map(f => [f, false])]) {
        const [full, folder] = entry;
        // Plain nested lists of buttons: each entry is a button that opens or chooses it.
        const li = document.createElement('li');
        const button = document.createElement('button');
        const name = full.slice(path.length);
        const dos = dosName(name);
        button.textContent = (dos || name) + (folder ? '\\' : '');
        button.dataset.path = full;
        button.className = 'studio-entry' + (folder ? ' folder' : '') + (dos ? '' : ' no-dos-name') +
                           (full === this.chosen ? ' chosen' : '');
        button.title = dos ? (dosName(full) || full) : name + ': no DOS name fits it, so the desktop cannot open it';
        if (full === this.chosen) button.setAttribute('aria-current', 'true');
        button.addEventListener('click', () => (folder ? this.choose(full) : this.open(full)));
        if (!folder && kindOf(full) === 'icon') this.thumbnail(button, full);
        li.append(button);
        parent.append(li);
        if (folder) {
          const group = document.createElement('ul');
          li.append(group);
          add(group, full + '/');
        }
      }
    };
    add(tree, '');
    if (focused !== undefined) {
      const again = tree.querySelector(`.studio-entry[data-path="${CSS.escape(focused)}"]`);
      if (again) again.focus({ preventScroll: true });
    }
  }
  thumbnail(button, path) {
    const picture = this.iconCanvas(path, 1);
    if (picture) button.prepend(picture);
  }
  // An icon as the desktop paints it, in the desktop's own palette, scale times its size.
  iconCanvas(path, scale) {
    let icon;
    try {
      icon = this.tools.iconPicture(path, this.desk.files.get(path), this.desk.files.get('defpal.vpl'));
    } catch (error) {
      return null;
    }
    const canvas = document.createElement('canvas');
    canvas.width = icon.width;
    canvas.height = icon.height;
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(icon.rgba), icon.width, icon.height), 0, 0);
    canvas.className = 'studio-icon';
    canvas.style.width = icon.width * scale + 'px';
    canvas.style.height = icon.height * scale + 'px';
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', `${dosName(path) || path}, an icon of ${icon.width}x${icon.height}`);
    return canvas;
  }
  choose(path) {
    this.chosen = path;
    this.showTree();
    const button = this.root.querySelector(`.studio-entry[data-path="${CSS.escape(path)}"]`);
    if (button) button.focus();
  }
  // The folder new files go into: the chosen folder, or the chosen file's.
  chosenFolder() {
    if (this.desk.folders.has(this.chosen)) return this.chosen;
    return this.chosen.includes('/') ? this.chosen.slice(0, this.chosen.lastIndexOf('/')) : '';
  }

  // ---- A file in the editor.
  // Whether the editor holds text that is not saved.
  unsaved() { return !!this.openPath && this.view.state.doc.toString() !== this.savedText; }
  // Whether the open file's text may be left: asked only when it has changes not saved.
  mayLeave() {
    return !this.unsaved() || confirm(`${dosName(this.openPath) || this.openPath} has changes that are not saved. Leave them?`);
  }
  open(path, line = 0) {
    if (path !== this.openPath && !this.mayLeave()) return;
    this.openPath = path;
    this.chosen = path;
    const bytes = this.desk.files.get(path);
    const kind = kindOf(path);
    const preview = this.$('.studio-preview');
    preview.textContent = '';
    // The last picture's bytes go with it, else each opening of a picture kept a copy.
    if (this.previewUrl) URL.revokeObjectURL(this.previewUrl);
    this.previewUrl = '';
    if (kind === 'icon') {
      const picture = this.iconCanvas(path, 4);
      if (picture) preview.append(picture);
    } else if (kind === 'gif') {
      const img = document.createElement('img');
      img.src = this.previewUrl = URL.createObjectURL(new Blob([bytes], { type: 'image/gif' }));
      img.alt = (dosName(path) || path) + ', the picture';
      img.className = 'studio-picture';
      preview.append(img);
    }
    if (isText(path)) {
      const { text, lineEnd } = textOf(bytes);
      this.lineEnd = lineEnd;
      this.savedText = text;
      this.view.setState(this.editorState(text, kind));
      this.showDiagnostics();
      if (line > 0) {
        const at = this.view.state.doc.line(Math.min(line, this.view.state.doc.lines));
        this.view.dispatch({ selection: { anchor: at.from }, scrollIntoView: true });
        this.view.focus();
      }
    } else {
      this.openPath = '';
      this.view.setState(this.editorState('', 'other'));
    }
    // Once the editor holds the file: before, its text was the last file's, and a file just
    // opened or just made by a tool was called not saved.
    this.showName(bytes);
    this.showTree();
  }
  showName(bytes) {
    const path = this.openPath || this.chosen;
    const size = bytes && !isText(path) ? ` (${bytes.length} bytes)` : '';
    this.$('.studio-file-name').textContent = (dosName(path) || path) + size + (this.unsaved() ? ', not saved' : '');
  }
  editorBytes() { return bytesOf(this.view.state.doc.toString(), this.lineEnd); }

  // ---- Findings: deskcheck on the desktop with the open file as the editor holds it.
  edited() {
    this.showName();
    clearTimeout(this.checkTimer);
    this.checkTimer = setTimeout(() => this.checkNow(), kCheckDelayMs);
  }
  checkNow() {
    const started = performance.now();
    try {
      this.findings = this.openPath ? this.tools.checkWith(this.desk, this.openPath, this.editorBytes())
                                    : this.tools.check(this.desk);
    } catch (error) {
      this.findings = [];
      this.say('deskcheck stopped: ' + error.message);
    }
    this.glyphProblem = null;
    if (this.openPath && kindOf(this.openPath) === 'glyphs') {
      // A glyph source is no file of the desktop's: fonttool's compile says what is wrong in it.
      try {
        this.tools.compileFont(this.openPath.slice(this.openPath.lastIndexOf('/') + 1), this.editorBytes());
      } catch (error) {
        const at = /:(\d+): (.*)$/.exec(error.message);
        this.glyphProblem = { line: at ? Number(at[1]) : 1, message: at ? at[2] : error.message };
      }
    }
    this.lastCheckMs = performance.now() - started;
    this.checkedAt = performance.now();
    this.showDiagnostics();
    this.showFindings();
  }
  showDiagnostics() {
    if (!this.openPath) return;
    const doc = this.view.state.doc;
    const diagnostics = this.findings.filter(f => pathOfDosName(this.desk, f.file) === this.openPath).map(f => {
      const line = doc.line(Math.max(1, Math.min(f.line || 1, doc.lines)));
      return { from: line.from, to: line.to, severity: f.severity, message: f.message, source: 'deskcheck' };
    });
    if (this.glyphProblem) {
      const line = doc.line(Math.max(1, Math.min(this.glyphProblem.line, doc.lines)));
      diagnostics.push({ from: line.from, to: line.to, severity: 'error', message: this.glyphProblem.message, source: 'fonttool' });
    }
    this.view.dispatch(setDiagnostics(this.view.state, diagnostics));
  }
  showFindings() {
    const list = this.$('.studio-findings');
    list.textContent = '';
    this.$('.studio-findings-title').textContent =
      this.findings.length ? `deskcheck: ${this.findings.length} finding${this.findings.length > 1 ? 's' : ''}` : 'deskcheck: nothing found';
    for (const f of this.findings) {
      const li = document.createElement('li');
      const button = document.createElement('button');
      button.className = 'studio-finding ' + f.severity;
      button.textContent = f.text;
      const path = pathOfDosName(this.desk, f.file);
      if (path && isText(path)) button.addEventListener('click', () => this.open(path, f.line));
      else button.disabled = !path;
      li.append(button);
      list.append(li);
    }
  }
  // The open file's findings as the editor marks them: { line, severity, message }.
  diagnostics() {
    const out = [];
    forEachDiagnostic(this.view.state, (d, from) => {
      out.push({ line: this.view.state.doc.lineAt(from).number, severity: d.severity, message: d.message });
    });
    return out;
  }

  // ---- Changes, each written into the running desktop's directory and kept in the browser.
  // The desktop paints a window's contents only when it redraws the window, and reads the
  // rest when it starts: the machine restarts on the desktop as it now is, its waits passing
  // at once (its clock still counts them, so what it shows is what a run from the start shows).
  writeFile(path, bytes, said) {
    this.desk.addFile(path, bytes);
    const file = this.dir + '/' + path;
    this.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
    this.FS.writeFile(file, bytes);
    this.keep();
    this.restart();
    this.say(said + '; the machine restarted on it.');
  }
  restart() {
    this.vesk.quickStart = true;
    this.vesk.run(this.dir);
  }
  save() {
    if (!this.openPath) throw new Error('No text file is open.');
    if (kindOf(this.openPath) === 'glyphs') return this.saveGlyphs();
    this.savedText = this.view.state.doc.toString();
    this.writeFile(this.openPath, this.editorBytes(), `Saved ${dosName(this.openPath) || this.openPath}`);
    this.showName();
    this.showTree();
    this.checkNow();
  }
  // A glyph source is saved and compiled by fonttool into the font of its name in fonts\.
  saveGlyphs() {
    const source = this.openPath, bytes = this.editorBytes();
    const base = source.slice(source.lastIndexOf('/') + 1);
    let fnt;
    try {
      fnt = this.tools.compileFont(base, bytes);
    } catch (error) {
      this.desk.addFile(source, bytes);
      this.FS.writeFile(this.dir + '/' + source, bytes);
      this.keep();
      this.checkNow();
      throw new Error(`Saved ${dosName(source) || source}; fonttool did not compile it: ${error.message}`);
    }
    this.desk.addFile(source, bytes);
    this.FS.writeFile(this.dir + '/' + source, bytes);
    this.savedText = this.view.state.doc.toString();
    const font = 'fonts/' + hostNameFor(base, 'fnt');
    this.writeFile(font, fnt, `Saved ${dosName(source) || source}; fonttool wrote ${dosName(font)}: ${fnt.length} bytes`);
    this.showTree();
    this.checkNow();
  }
  askName(question, name) {
    const answer = prompt(question, name);
    if (answer === null) return null;
    const clean = answer.trim().replace(/\\/g, '/').replace(/^\/+|\/+$/g, '');
    if (!clean || clean.split('/').some(p => p === '.' || p === '..')) throw new Error('That is no name.');
    return clean.toLowerCase();
  }
  // Where a new file or folder goes: a name asked for in the folder chosen, one not taken yet.
  askNewPath(what, suggested) {
    const folder = this.chosenFolder();
    const name = this.askName(`A new ${what} in ${folder ? dosName(folder) || folder : 'the desktop'}:`, suggested);
    if (!name) return null;
    const path = folder ? folder + '/' + name : name;
    if (this.desk.files.has(path) || this.desk.folders.has(path)) throw new Error(`${dosName(path) || path} is there already.`);
    return path;
  }
  newFile() {
    const path = this.askNewPath('file', 'new.win');
    if (!path) return;
    this.writeFile(path, new Uint8Array(0), `Made ${dosName(path) || path + ' (no DOS name fits it)'}`);
    this.open(path);
    this.checkNow();
  }
  newFolder() {
    const path = this.askNewPath('folder', 'new');
    if (!path) return;
    this.desk.addFolder(path);
    this.FS.mkdirTree(this.dir + '/' + path);
    this.keep();
    this.choose(path);
    this.say(`Made the folder ${dosName(path) || path}.`);
  }
  rename() {
    const from = this.chosen;
    if (!from) throw new Error('Choose a file or folder in the tree first.');
    const base = from.slice(from.lastIndexOf('/') + 1);
    const name = this.askName(`A new name for ${dosName(from) || from}:`, base);
    if (!name || name === base) return;
    const parent = from.includes('/') ? from.slice(0, from.lastIndexOf('/')) + '/' : '';
    const to = parent + name;
    if (this.desk.files.has(to) || this.desk.folders.has(to)) throw new Error(`${dosName(to) || to} is there already.`);
    this.FS.rename(this.dir + '/' + from, this.dir + '/' + to);
    const moved = p => (p === from ? to : to + p.slice(from.length));
    const { files, folders } = this.desk.below(from);
    for (const f of files) {
      const bytes = this.desk.files.get(f);
      this.desk.files.delete(f);
      this.desk.files.set(moved(f), bytes);
    }
    for (const f of folders) {
      this.desk.folders.delete(f);
      this.desk.folders.add(moved(f));
    }
    if (files.includes(this.openPath)) this.openPath = moved(this.openPath);
    this.chosen = to;
    // The open file's name above the editor follows it, else it named the file as it was.
    this.showName(this.desk.files.get(this.openPath || this.chosen));
    this.finishChange(`Renamed ${dosName(from) || from} to ${dosName(to) || to}`);
  }
  remove() {
    const path = this.chosen;
    if (!path) throw new Error('Choose a file or folder in the tree first.');
    if (!confirm(`Delete ${dosName(path) || path}${this.desk.folders.has(path) ? ' and all it holds' : ''}?`)) return;
    removeFromFs(this.FS, this.dir + '/' + path);
    const { files, folders } = this.desk.below(path);
    for (const f of files) this.desk.files.delete(f);
    for (const f of folders) this.desk.folders.delete(f);
    if (files.includes(this.openPath)) {
      this.openPath = '';
      this.view.setState(this.editorState('', 'text'));
      this.$('.studio-file-name').textContent = '';
      this.$('.studio-preview').textContent = '';
    }
    this.chosen = '';
    this.finishChange(`Deleted ${dosName(path) || path}`);
  }
  // A file gone or moved: what the desktop reads at its start may have changed with it.
  finishChange(said) {
    this.keep();
    this.showTree();
    this.tools.check(this.desk);
    this.checkNow();
    this.restart();
    this.say(said + '; the machine restarted on the desktop as it now is.');
  }

  // ---- The tools, on a file the author picks.
  pick(accept) {
    const input = this.$('.studio-pick');
    input.accept = accept;
    return new Promise(resolve => {
      input.onchange = () => {
        const file = input.files[0];
        input.value = '';
        resolve(file || null);
      };
      input.click();
    });
  }
  async pixelsOf(file) {
    const bitmap = await createImageBitmap(file, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height, rgba: new Uint8Array(context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer) };
  }
  async iconFromPng(file) {
    file = file || await this.pick('.png,image/png');
    if (!file) return;
    const { width, height, rgba } = await this.pixelsOf(file);
    const icon = this.tools.iconFromRgba(file.name, width, height, rgba);
    const path = 'icons/' + hostNameFor(file.name, 'ico');
    this.writeFile(path, icon.bytes, `icontool: wrote ${dosName(path)}, an icon of ${icon.size}`);
    this.open(path);
    this.checkNow();
  }
  async bootFromPng(file) {
    file = file || await this.pick('.png,image/png');
    if (!file) return;
    const { width, height, rgba } = await this.pixelsOf(file);
    const made = this.tools.bootPicture(width, height, rgba);
    if (!made.verdict.shown) throw new Error('picturetool: the boot screen would not show it: ' + made.verdict.lines.join('; '));
    this.writeFile('gfx/boot.gif', made.gif,
                   `picturetool: wrote GFX\\BOOT.GIF (320x200, 256 colours, from ${file.name} of ${width}x${height})`);
    this.open('gfx/boot.gif');
    this.checkNow();
  }
  async fontFromBdf(file) {
    file = file || await this.pick('.bdf');
    if (!file) return;
    const font = this.tools.fontFromBdf(file.name, new Uint8Array(await file.arrayBuffer()));
    const path = 'fonts/' + hostNameFor(file.name, 'fnt');
    const notes = [font.moved && `moved glyphs to lie in 16 columns, by pixels: ${font.moved}`,
                   font.cut && `cut the ink that does not fit: ${font.cut}`, font.note].filter(Boolean);
    this.writeFile(path, font.fnt, `fonttool: wrote ${dosName(path)}: ${font.fnt.length} bytes` +
                   (notes.length ? ' (' + notes.join('; ') + ')' : ''));
    this.lastFontSource = font.source;
    this.checkNow();
  }

  // ---- The desktop in and out.
  async openZip(file) {
    if (!this.mayLeave()) return;
    file = file || await this.pick('.zip,application/zip');
    if (!file) return;
    const desk = deskOfZip(file.name, new Uint8Array(await file.arrayBuffer()));
    this.start(desk);
    // Else the line below still told of the last desktop's work.
    this.say(`Opened ${file.name}: the machine runs ${desk.name}.`);
  }
  download() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([zipOf(this.desk)], { type: 'application/zip' }));
    link.download = (this.desk.name || 'desk') + '.zip';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    this.say(`Downloading ${link.download}: unzipped, vesk -C ${this.desk.name} runs it.`);
  }
  async discard() {
    if (!confirm('Forget the work kept in this browser and run the default desktop?')) return;
    await discardWork();
    this.dir = '';
    this.vesk.runDefault();
    this.say('The work is forgotten; the studio is on a copy of the default desktop.');
  }
}

// Opens the studio in the page beside the desktop: on the work kept from before when there is
// some, else on the desktop that runs.
export async function openStudio(vesk, Module, place) {
  const style = document.createElement('style');
  style.textContent = css;
  document.head.append(style);
  const root = document.createElement('section');
  root.id = 'studio';
  root.setAttribute('aria-label', 'Studio');
  root.innerHTML = html;
  // Before the canvas in the page, though shown beside it: Tab reaches it from the bar without
  // passing the canvas, which keeps Tab for the desktop.
  place.prepend(root);
  const tools = await PageTools.load();
  const studio = new Studio(vesk, Module, tools, root);
  vesk.onRun = (dir, name) => studio.follow(dir, name);
  const kept = await loadWork().catch(() => null);
  if (kept) {
    studio.start(new Desk(kept.name, new Map(kept.files), new Set(kept.folders)));
    studio.say(`The work kept in this browser, ${kept.name}, is back.`);
  } else {
    studio.follow(vesk.currentDesk, vesk.deskName === 'the default desktop' ? 'desk' : vesk.deskName);
  }
  return studio;
}
