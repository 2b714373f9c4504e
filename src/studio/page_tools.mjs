// The authoring tools in the page: deskcheck, icontool, picturetool and fonttool, compiled from
// the programs' own code into a module of their own (studio_tools.wasm beside this script),
// and the GIF encoding of the boot picture, which the programs leave to giflib.
import { GifWriter } from 'omggif';
import { writeDeskToFs } from './desk_files.mjs';

export class PageTools {
  static async load() {
    const { default: StudioTools } = await import(/* the module beside this script */ new URL('studio_tools.js', import.meta.url).href);
    const module = await StudioTools({ print: line => console.log(line), printErr: line => console.error(line) });
    return new PageTools(module);
  }
  constructor(module) {
    this.m = module;
    this.checkDir = '/check/desk';
  }

  // Calls fn with the arguments, strings and byte arrays copied into the module's memory,
  // and reads its answer: a list of parts, the first "ok" or "error".
  call(fn, ...args) {
    const m = this.m, held = [];
    const native = args.map(a => {
      if (typeof a === 'number') return a;
      const bytes = typeof a === 'string' ? new TextEncoder().encode(a + '\0') : a;
      const at = m._malloc(Math.max(1, bytes.length));
      m.HEAPU8.set(bytes, at);
      held.push(at);
      return at;
    });
    const answer = m['_' + fn](...native);
    for (const at of held) m._free(at);
    const view = new DataView(m.HEAPU8.buffer);
    const count = view.getUint32(answer, true);
    const parts = [];
    for (let i = 0, at = answer + 4; i < count; ++i) {
      const size = view.getUint32(at, true);
      parts.push(m.HEAPU8.slice(at + 4, at + 4 + size));
      at += 4 + size;
    }
    m._studio_free(answer);
    const text = bytes => new TextDecoder('latin1').decode(bytes);
    if (text(parts[0]) !== 'ok') throw new Error(text(parts[1]));
    return { parts: parts.slice(1), text: i => text(parts[i + 1]) };
  }

  // deskcheck's findings on the desktop, each { file, line, severity, message, text }.
  check(desk) {
    writeDeskToFs(this.m.FS, this.checkDir, desk);
    return this.findings();
  }
  // The same with one file as the editor holds it: only that file of the copy changes.
  checkWith(desk, path, bytes) {
    const FS = this.m.FS;
    if (!FS.analyzePath(this.checkDir).exists) writeDeskToFs(FS, this.checkDir, desk);
    const file = this.checkDir + '/' + path;
    FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
    FS.writeFile(file, bytes);
    return this.findings();
  }
  findings() {
    const a = this.call('studio_check', this.checkDir);
    const out = [];
    for (let i = 0; i + 4 < a.parts.length; i += 5) {
      out.push({ file: a.text(i), line: Number(a.text(i + 1)), severity: a.text(i + 2), message: a.text(i + 3),
                 text: a.text(i + 4) });
    }
    return out;
  }

  // icontool from-png on a picture's pixels: { bytes, size }.
  iconFromRgba(name, width, height, rgba) {
    const a = this.call('studio_icon_from_rgba', name, width, height, rgba);
    return { bytes: a.parts[0], size: a.text(1) };
  }
  // An icon bitmap as the desktop paints it: { width, height, rgba }.
  iconPicture(name, bytes, palette) {
    const a = this.call('studio_icon_rgba', name, bytes, bytes.length, palette || new Uint8Array(0), palette ? palette.length : 0);
    return { width: Number(a.text(0)), height: Number(a.text(1)), rgba: a.parts[2] };
  }
  // picturetool make on a picture's pixels: { gif, colours, verdict }, fit "keep", "stretch" or
  // "fill". The GIF holds what picturetool writes: 320x200, one global table of 256 entries,
  // aspect byte 0, one image at (0, 0) covering the screen, not interlaced, no extensions.
  bootPicture(width, height, rgba, fit = 'keep', dither = true) {
    const a = this.call('studio_boot_picture', width, height, rgba, ['keep', 'stretch', 'fill'].indexOf(fit), dither ? 1 : 0);
    const indices = a.parts[0], table = a.parts[1];
    const palette = [];
    for (let i = 0; i < 256; ++i) palette.push((table[i * 3] << 16) | (table[i * 3 + 1] << 8) | table[i * 3 + 2]);
    const buffer = new Uint8Array(320 * 200 * 2 + 4096);
    const writer = new GifWriter(buffer, 320, 200, { palette });
    writer.addFrame(0, 0, 320, 200, indices);
    const gif = buffer.slice(0, writer.end());
    const v = this.call('studio_check_boot_gif', gif, gif.length);
    const verdict = { shown: v.text(0) === 'shown', lines: v.parts.slice(1).map((_, i) => v.text(i + 1)) };
    return { gif, colours: Number(a.text(2)), verdict };
  }
  // fonttool import-bdf, then compile: { source, fnt, moved, cut, note }.
  fontFromBdf(name, bytes, clip = false) {
    const a = this.call('studio_font_from_bdf', name, bytes, bytes.length, clip ? 1 : 0);
    return { source: a.parts[0], fnt: a.parts[1], moved: a.text(2), cut: a.text(3), note: a.text(4) };
  }
  compileFont(name, bytes) {
    return this.call('studio_compile_font', name, bytes, bytes.length).parts[0];
  }
}
