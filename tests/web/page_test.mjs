// The vesk page in a real browser against the headless host. Each case drives the page through
// DOM input (puppeteer) and the native headless host through the same steps as an input
// script, then compares the pictures pixel for pixel (the page's pointer aside, which the
// headless shot leaves out) and the trace lines that tell what happened.
//
//   node page_test.mjs --page build-web --vesk build/src/vesk --desk build/desk --modules DIR
//
// --modules is the folder whose node_modules holds puppeteer-core; --browser the headless
// Chromium (default /usr/bin/chromium-headless-shell); --only NAME runs the cases so named;
// --jobs N runs N cases at once (default: as many as the cores this process may use); --tools
// the folder of the native tools' folders (default: beside the one of --vesk).
import { AsyncLocalStorage } from 'node:async_hooks';
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { decodePng } from './png_decode.mjs';
import { encodePng } from './png_encode.mjs';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const needed of ['page', 'vesk', 'desk', 'modules']) {
  if (!args[needed]) {
    console.error(`page_test: --${needed} is missing`);
    process.exit(2);
  }
}
const require = createRequire(path.join(path.resolve(args.modules), 'package.json'));
const puppeteer = require('puppeteer-core');

const kDate = '12-25-2026';
const kBoot = 7;  // the boot picture is up for five seconds; the desktop has settled by seven

// The steps of a case: wait S (seconds since the machine started), move/down/up X Y in the
// desktop's pixels, key NAME, hold X Y S (the left button held down for S seconds), shot.
const cases = [
  { name: 'boot picture', steps: [['wait', 1], ['shot']] },
  { name: 'desktop', steps: [['wait', kBoot], ['shot']], screenshot: true },
  {
    name: 'drag a window by its title bar, the page at twice the size',
    viewport: { width: 1400, height: 1100 },
    size: '1280x960',
    steps: [['wait', kBoot], ['move', 100, 30], ['down', 100, 30], ['wait', kBoot + 0.3], ['move', 150, 80],
            ['wait', kBoot + 0.6], ['move', 250, 150], ['wait', kBoot + 0.9], ['up', 250, 150],
            ['wait', kBoot + 1.5], ['shot']],
  },
  {
    // 1280x800 shows the screen at no whole multiple: a point aimed at the middle of a pixel
    // must land on that pixel, not on the one up and left of it.
    name: 'drag a window by its title bar, the page at a fractional size',
    viewport: { width: 1280, height: 800 },
    steps: [['wait', kBoot], ['move', 101, 31], ['down', 101, 31], ['wait', kBoot + 0.3], ['move', 151, 81],
            ['wait', kBoot + 0.6], ['move', 253, 147], ['wait', kBoot + 0.9], ['up', 253, 147],
            ['wait', kBoot + 1.5], ['shot']],
  },
  {
    name: 'a touch drag moves a window',
    viewport: { width: 800, height: 600, hasTouch: true, isMobile: true },
    touch: true,
    steps: [['wait', kBoot], ['down', 100, 30], ['wait', kBoot + 0.3], ['move', 150, 80],
            ['wait', kBoot + 0.6], ['move', 250, 150], ['wait', kBoot + 0.9], ['up', 250, 150],
            ['wait', kBoot + 1.5], ['shot']],
  },
  {
    name: 'F5 changes the colours and the browser does not reload',
    steps: [['wait', kBoot], ['key', 'F5'], ['wait', kBoot + 1], ['shot']],
    keptFromBrowser: ['F5', 'Backspace', 'Tab', 'F1', 'Space'],
  },
  {
    name: 'a held Beep button beeps until let go',
    steps: [['wait', kBoot], ['move', 60, 182], ['hold', 60, 182, 1], ['wait', kBoot + 2], ['shot']],
    tones: true,
    pause: true,
  },
  {
    name: 'the exit icon ends the program',
    steps: [['wait', kBoot], ['move', 170, 466], ['down', 170, 466], ['wait', kBoot + 0.2], ['up', 170, 466],
            ['wait', kBoot + 2], ['shot']],
    ends: true,
  },
];

// Desktop directories that are no desktop: the page says what the command line says, and
// loading the packed desktop again afterwards runs it.
const badDesks = [
  { name: 'an empty folder', files: {} },
  { name: 'a folder of other files', files: { 'notes.txt': 'shopping list\n', 'sub/more.txt': 'x' } },
  { name: 'a boot picture that is no GIF', copyDesk: true, files: { 'gfx/boot.gif': 'GIF89a but not really' } },
];

// The page's own behaviour around the desktop: each check opens its own page and returns
// what went wrong, or nothing.
const pageChecks = [
  {
    name: 'keys go to the desktop only while the canvas has the focus',
    async run(browser, base) {
      const { page } = await openPage(browser, base);
      const problems = [];
      const focused = () => page.evaluate(() => document.activeElement.id);
      if (await focused() !== 'view') problems.push(`the page opens with the focus on "${await focused()}"`);
      await page.keyboard.press('Tab');  // the desktop's, not the page's
      if (await focused() !== 'view') problems.push('Tab took the focus off the canvas');
      // Esc held gives the focus back; the buttons then take Tab, Enter and Space as buttons do.
      await page.keyboard.down('Escape');
      await sleep(1100);
      await page.keyboard.down('Escape');  // the key's repeat
      await page.keyboard.up('Escape');
      if (await focused() !== 'open') problems.push(`Esc held left the focus on "${await focused()}"`);
      for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
      if (await focused() !== 'sound') problems.push(`three Tabs on came to "${await focused()}"`);
      await page.keyboard.press('Enter');
      await page.keyboard.press(' ');
      await page.keyboard.press(' ');
      const muted = await page.evaluate(() => Module.vesk.muted);
      if (!muted) problems.push('Enter and two Spaces on the Sound button left the sound on');
      // Every control says what it does.
      const unnamed = await page.evaluate(() => [...document.querySelectorAll('button, input:not([hidden]), canvas[tabindex]')]
        .filter(e => !(e.getAttribute('aria-label') || e.textContent.trim() || (e.labels && e.labels.length))).map(e => e.id));
      if (unnamed.length) problems.push(`controls without a name: ${unnamed}`);
      await page.close();
      return problems;
    },
  },
  {
    name: 'a keyboard-only session opens a folder and saves a file in the studio',
    async run(browser, base, desk) {
      // Its own storage: the studio keeps the work it saves.
      const context = await browser.createBrowserContext();
      const { page } = await openPage(context, base);
      const problems = [];
      await page.keyboard.down('Escape');
      await sleep(1100);
      await page.keyboard.down('Escape');
      await page.keyboard.up('Escape');
      if (await page.evaluate(() => document.activeElement.id) !== 'open') problems.push('Esc held did not reach the Open button');
      // The browser is told to hand the dialog over before the key opens it.
      const choosing = page.waitForFileChooser({ timeout: 10000 });
      await sleep(300);
      await page.keyboard.press('Enter');
      const chooser = await choosing;
      await chooser.accept([desk]);
      await page.waitForFunction(() => document.title.includes('mydesk'), { timeout: 5000 }).catch(() => {});
      const state = await page.evaluate(() => ({ title: document.title, status: document.getElementById('status').textContent }));
      if (!state.title.includes('mydesk') || !state.status.startsWith('mydesk: running'))
        problems.push(`after opening the folder: ${JSON.stringify(state)}`);
      // On to the studio, its tree and the editor by Tab alone.
      const tabTo = async (test, most = 80) => {
        for (let i = 0; i < most; ++i) {
          if (await page.evaluate(test)) return true;
          await page.keyboard.press('Tab');
        }
        return false;
      };
      if (!await tabTo(() => document.activeElement.id === 'studio-button')) problems.push('Tab never reached the Studio button');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => Module.vesk.studio && document.querySelector('.studio-entry'), { timeout: 20000 });
      // The focus stays where the keys worked, not dropped to the top of the page: the next Tab
      // goes on from there.
      const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.path || document.activeElement.tagName);
      const afterStudio = await focused();
      if (afterStudio !== 'studio-button') problems.push(`the Studio button, pressed, left the focus on ${afterStudio}`);
      if (!await tabTo(() => document.activeElement.dataset.path === 'win/welcome.win')) problems.push('Tab never reached WIN\\WELCOME.WIN');
      await page.keyboard.press('Enter');
      const afterOpen = await focused();
      if (afterOpen !== 'win/welcome.win') problems.push(`WIN\\WELCOME.WIN, opened, left the focus on ${afterOpen}`);
      if (!await tabTo(() => document.activeElement.classList.contains('cm-content'))) problems.push('Tab never reached the editor');
      await page.keyboard.down('Control');
      await page.keyboard.press('End');
      await page.keyboard.up('Control');
      await page.keyboard.press('Enter');
      await page.keyboard.type('Text,"Typed here",8,214,0,"mssans"');
      await page.keyboard.down('Control');
      await page.keyboard.press('s');
      await page.keyboard.up('Control');
      await sleep(300);
      const saved = await page.evaluate(() => new TextDecoder('latin1').decode(Module.FS.readFile(Module.vesk.currentDesk + '/win/welcome.win')));
      const dir = await page.evaluate(() => Module.vesk.currentDesk);
      if (!saved.endsWith('\r\nText,"Typed here",8,214,0,"mssans"') || !dir.endsWith('/mydesk'))
        problems.push(`after typing and Ctrl+S ${dir}/win/welcome.win ends ${JSON.stringify(saved.slice(-60))}`);
      // Ctrl+S saves from the tree too, and is kept from the browser (its own "save page").
      await page.keyboard.type(' ');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      await page.evaluate(() => addEventListener('keydown', e => { if (e.key === 's') window.saveKept = e.defaultPrevented; }));
      const from = await page.evaluate(() => document.activeElement.className);
      await page.keyboard.down('Control');
      await page.keyboard.press('s');
      await page.keyboard.up('Control');
      await sleep(300);
      const again = await page.evaluate(() => [new TextDecoder('latin1').decode(Module.FS.readFile(Module.vesk.currentDesk + '/win/welcome.win')).slice(-8), window.saveKept]);
      if (!from.includes('studio-entry') || again[0] !== 'mssans" ' || again[1] !== true)
        problems.push(`Ctrl+S from ${from}: the file ends ${JSON.stringify(again[0])}, the browser's own kept: ${again[1]}`);
      await context.close();
      return problems;
    },
  },
  {
    name: 'a phone\'s screen holds the bar in one row and the whole canvas',
    async run(browser, base) {
      const { page } = await openPage(browser, base, { width: 390, height: 844, hasTouch: true, isMobile: true });
      await sleep(300);
      const problems = [];
      const layout = await page.evaluate(() => ({
        bar: document.getElementById('bar').getBoundingClientRect().height,
        button: document.getElementById('open').getBoundingClientRect().height,
        pageWidth: document.documentElement.scrollWidth,
        canvas: document.getElementById('view').getBoundingClientRect().width,
      }));
      if (layout.bar > layout.button * 1.8 || layout.pageWidth > 390 || layout.canvas < 380)
        problems.push(`layout ${JSON.stringify(layout)}`);
      const cut = await canvasCutOff(page);
      if (cut) problems.push(`the canvas is ${cut}`);
      await page.close();
      return problems;
    },
  },
  {
    name: 'Check it in the studio, worked from the keyboard, hands the focus on to the findings',
    desk(deskDir) { fs.writeFileSync(path.join(deskDir, 'gfx', 'boot.gif'), 'GIF89a but not really'); },
    async run(browser, base, desk) {
      const context = await browser.createBrowserContext();
      const { page } = await openPage(context, base);
      const files = deskFiles(desk);
      await page.evaluate((name, list) => Module.vesk.loadFolder(name, list.map(f => ({ path: f.path, data: f.data && new Uint8Array(f.data) }))),
                          'mydesk', files);
      await page.waitForFunction(() => !document.getElementById('check').hidden, { timeout: 10000 }).catch(() => {});
      await page.focus('#check');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => Module.vesk.studio && document.getElementById('check').hidden, { timeout: 20000 }).catch(() => {});
      await sleep(300);
      const focus = await page.evaluate(() => {
        const e = document.activeElement;
        return { inFindings: !!e.closest('.studio-findings-box'), what: `${e.tagName} ${e.textContent.slice(0, 60)}` };
      });
      await context.close();
      return focus.inFindings ? [] : [`after Check it in the studio the focus is on ${focus.what}`];
    },
  },
  {
    name: 'the status is shown whole at 800x600 and 1280x800, short or long',
    async run(browser, base) {
      const problems = [];
      for (const viewport of [{ width: 800, height: 600 }, { width: 1280, height: 800 }]) {
        const { page } = await openPage(browser, base, viewport);
        await page.waitForFunction(() => document.getElementById('status').textContent.includes('running'), { timeout: 10000 }).catch(() => {});
        const status = () => page.evaluate(() => {
          const e = document.getElementById('status'), r = e.getBoundingClientRect();
          return { text: e.textContent, clipped: e.scrollWidth > e.clientWidth, right: r.right, width: innerWidth };
        });
        const short = await status();
        // The longest the page says, for a folder of a long name.
        await page.evaluate(() => {
          Module.vesk.deskName = 'a desktop folder of a rather long name';
          Module.vesk.setStatus('the desktop ended with status 1; Restart runs it again, or open another');
        });
        await sleep(300);
        const long = await status();
        const cut = await canvasCutOff(page);
        await page.close();
        for (const s of [short, long])
          if (s.clipped || s.right > s.width) problems.push(`at ${viewport.width}x${viewport.height} the status is cut off: ${JSON.stringify(s)}`);
        if (cut) problems.push(`at ${viewport.width}x${viewport.height} the canvas is ${cut}`);
      }
      return problems;
    },
  },
  {
    // An even split of 1280 less the studio's border left the screen 639.5 wide: squeezed, soft.
    name: 'the studio beside the screen leaves it one whole screen at 1280x800, and hidden gives it all the room',
    async run(browser, base) {
      const { page, log } = await openPage(browser, base, { width: 1280, height: 800 });
      const size = () => page.evaluate(() => {
        const r = document.getElementById('view').getBoundingClientRect();
        return `${r.width}x${r.height}`;
      });
      await sleep(300);
      const alone = await size();
      await openStudio(page);
      await sleep(500);
      const problems = [];
      const cut = await canvasCutOff(page);
      if (cut) problems.push(`the canvas is ${cut}`);
      const beside = await size();
      if (beside !== '640x480') problems.push(`the canvas is ${beside} beside the studio, not 640x480`);
      // The Studio button hides it again: the screen has the page to itself, as before.
      await page.focus('#studio-button');
      await page.keyboard.press('Enter');
      await sleep(500);
      const hidden = await size();
      if (hidden !== alone) problems.push(`with the studio hidden the canvas is ${hidden}, not ${alone} as without it`);
      for (const e of log.errors) problems.push(`page error: ${e}`);
      await page.close();
      return problems;
    },
  },
  {
    name: 'sharp shows whole multiples only, and is remembered',
    async run(browser, base) {
      const viewport = { width: 1280, height: 800 };
      const size = async page => page.evaluate(() => {
        const r = document.getElementById('view').getBoundingClientRect();
        return `${r.width}x${r.height}`;
      });
      // Its own storage, so that the choice it keeps reaches none of the pages beside it.
      const context = await browser.createBrowserContext();
      const { page } = await openPage(context, base, viewport);
      const problems = [];
      const soft = await size(page);
      await page.click('#sharp');
      await sleep(500);
      const sharp = await size(page);
      if (soft === '640x480' || sharp !== '640x480') problems.push(`soft ${soft}, sharp ${sharp}`);
      await page.reload();
      await page.waitForFunction(() => Module.vesk.firstFrameAt > 0, { timeout: 20000 });
      await sleep(300);
      const again = await size(page);
      if (again !== '640x480') problems.push(`after a reload the canvas is ${again}`);
      await context.close();
      return problems;
    },
  },
  {
    name: 'an empty folder the page is given is kept',
    async run(browser, base, desk) {
      // The desktop runs on an empty fonts folder, and stops on none.
      const native = await runNative(desk, scriptOf([['wait', kBoot], ['shot']], path.join(desk, '..', 'empty-fonts.png')));
      const { page } = await openPage(browser, base);
      const files = deskFiles(desk);
      await page.evaluate(list => Module.vesk.loadFolder('mydesk', list.map(f => ({ path: f.path, data: f.data && new Uint8Array(f.data) }))),
                          files);
      await sleep(kBoot * 1000);
      const problems = [];
      const why = compare(await settledPixels(page), path.join(desk, '..', 'empty-fonts.png'), { x: 320, y: 240 });
      if (native.status !== 0 || why) problems.push(`status ${native.status}, picture: ${why}`);
      await page.close();
      return problems;
    },
    desk(deskDir) {
      fs.rmSync(path.join(deskDir, 'fonts'), { recursive: true });
      fs.mkdirSync(path.join(deskDir, 'fonts'));
    },
  },
];

// ---- The studio. Each check has a browser context of its own: the work the studio keeps in
// the browser's storage reaches none of the pages beside it.
const kTool = name => args.tools ? path.join(args.tools, name, name) : path.join(path.dirname(args.vesk), '..', 'tools', name, name);

// Opens the studio the way its button does and waits until the machine has restarted on the
// studio's copy of the desktop; gives the time it restarted.
async function openStudio(page) {
  await page.evaluate(() => Module.vesk.openStudio());
  await page.waitForFunction(() => Module.vesk.studio && Module.vesk.currentDesk.startsWith('/user/'), { timeout: 20000 });
  return Date.now();
}

// Changes the open file's text as typing would, through the editor.
async function editOpenFile(page, from, to) {
  return page.evaluate((from, to) => {
    const view = Module.vesk.studio.view;
    const at = view.state.doc.toString().indexOf(from);
    if (at < 0) return false;
    view.dispatch({ changes: { from: at, to: at + from.length, insert: to } });
    return true;
  }, from, to);
}

// The findings once deskcheck has looked at the text as it is now.
async function freshFindings(page) {
  const asked = await page.evaluate(() => performance.now());
  await page.waitForFunction(t => Module.vesk.studio.checkedAt > t, { timeout: 10000 }, asked);
  return page.evaluate(() => ({ all: Module.vesk.studio.findings.map(f => f.text), marked: Module.vesk.studio.diagnostics(),
                                gutter: document.querySelectorAll('.cm-lint-marker-error').length }));
}

function filesBelow(dir, prefix = '') {
  const out = {};
  for (const e of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) {
      out[prefix + e.name + '/'] = '';
      Object.assign(out, filesBelow(p, prefix + e.name + '/'));
    } else out[prefix + e.name] = fs.readFileSync(p).toString('hex');
  }
  return out;
}

// A BDF font with a glyph for every code from 32 to 126, each drawn from its code, one of
// them ('j') starting left of the pen as real fonts' glyphs do.
function bdfFont() {
  const lines = ['STARTFONT 2.1', 'FONT -vesk-test', 'SIZE 8 75 75', 'FONTBOUNDINGBOX 6 8 -1 -1',
                 'STARTPROPERTIES 2', 'FONT_ASCENT 7', 'FONT_DESCENT 1', 'ENDPROPERTIES', 'CHARS 95'];
  for (let code = 32; code <= 126; ++code) {
    const left = code === 106 ? -1 : 0;
    lines.push(`STARTCHAR c${code}`, `ENCODING ${code}`, 'SWIDTH 500 0', `DWIDTH ${4 + (code % 3)} 0`,
               `BBX 5 7 ${left} -1`, 'BITMAP');
    for (let row = 0; row < 7; ++row) lines.push((((code * (row + 3)) % 32) << 3).toString(16).padStart(2, '0').toUpperCase());
    lines.push('ENDCHAR');
  }
  lines.push('ENDFONT');
  return lines.join('\n') + '\n';
}

// Pixels of a test picture: colours from the position (in bands of `band` pixels), and
// see-through ones where asked.
function testPicture(width, height, seeThrough, band = 1) {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const k = (y * width + x) * 4;
      const [bx, by] = [Math.floor(x / band) * band, Math.floor(y / band) * band];
      rgba.set([(bx * 37 + by * 11) % 256, (bx * 5 + by * 53) % 256, (bx * by * 7 + 40) % 256,
                seeThrough && (x + y) % 5 === 0 ? 0 : 255], k);
    }
  }
  return encodePng(width, height, rgba);
}

// A studio case on a page and a storage of its own, which go when it ends; what the page
// itself threw is among its problems too.
function onStudioPage(body) {
  return async (browser, base, desk) => {
    const problems = [];
    const context = await browser.createBrowserContext();
    const { page, log } = await openPage(context, base);
    await body({ problems, page, desk });
    for (const e of log.errors) problems.push(`page error: ${e}`);
    await context.close();
    return problems;
  };
}

const studioChecks = [
  {
    name: 'the studio: its tools write what icontool, picturetool and fonttool write',
    run: onStudioPage(async ({ problems, page }) => {
      const work = fs.mkdtempSync(path.join(scratch, 'tools-'));
      const file = name => path.join(work, name);
      fs.writeFileSync(file('dots.png'), testPicture(13, 9, true));
      // A picture of the screen's own size and of fewer than 256 colours: picturetool takes it
      // pixel for pixel. (A picture of more colours is reduced by a median cut whose ties the
      // standard libraries' sorts order differently, so the page's and the program's tables can
      // differ there.)
      fs.writeFileSync(file('sunset.png'), testPicture(320, 200, false, 20));
      fs.writeFileSync(file('tiny.bdf'), bdfFont());
      const tool = (name, ...a) => {
        const run = spawnSync(kTool(name), a, { encoding: 'utf8' });
        if (run.status !== 0) problems.push(`native ${name} ${a.join(' ')}: ${run.stderr}`);
      };
      tool('icontool', 'from-png', file('dots.png'), '-o', file('dots.ico'));
      tool('picturetool', 'make', file('sunset.png'), '-o', file('boot.gif'));
      tool('fonttool', 'import-bdf', file('tiny.bdf'), '-o', file('tiny.glyphs'));
      tool('fonttool', 'compile', file('tiny.glyphs'), '-o', file('tiny.fnt'));

      await openStudio(page);
      // Each picked through its button as a person picks it, from the keyboard.
      const made = async (action, picked, result) => {
        const choosing = page.waitForFileChooser({ timeout: 10000 });
        await page.focus(`[data-do="${action}"]`);
        await page.keyboard.press('Enter');
        await (await choosing).accept([file(picked)]);
        await page.waitForFunction(p => Module.vesk.studio.desk.files.has(p) && Module.vesk.studio.openPath !== '' || Module.vesk.studio.desk.files.has(p),
                                   { timeout: 10000 }, result).catch(() => {});
        await sleep(300);
        return page.evaluate(p => {
          const bytes = Module.vesk.studio.desk.files.get(p);
          return { bytes: bytes && Array.from(bytes), said: document.querySelector('.studio-said').textContent,
                   name: document.querySelector('.studio-file-name').textContent };
        }, result);
      };
      const same = (what, got, want) => {
        if (!got.bytes || !Buffer.from(got.bytes).equals(fs.readFileSync(want))) problems.push(`${what}: not what the program writes (${got.said})`);
      };
      const icon = await made('iconFromPng', 'dots.png', 'icons/dots.ico');
      same('PNG to icon', icon, file('dots.ico'));
      // The icon the tool wrote opens as written, not as a change still to save.
      if (icon.name !== 'ICONS\\DOTS.ICO') problems.push(`the icon written opens as "${icon.name}"`);
      // An icon is text too: at 800x600 the picture of the desk's largest must leave the editor
      // lines to show it in.
      const lines = await page.evaluate(() => {
        Module.vesk.studio.open('icons/monitor.ico');
        return document.querySelector('.studio-editor').getBoundingClientRect().height / Module.vesk.studio.view.defaultLineHeight;
      });
      if (!(lines >= 3)) problems.push(`the open icon MONITOR.ICO leaves the editor ${lines} lines`);
      same('BDF to font', await made('fontFromBdf', 'tiny.bdf', 'fonts/tiny.fnt'), file('tiny.fnt'));
      // A glyph source saved in the editor is compiled as fonttool compiles it.
      const compiled = await page.evaluate(async source => {
        const studio = Module.vesk.studio;
        studio.desk.files.delete('fonts/tiny.fnt');
        studio.writeFile('art/tiny.glyphs', new Uint8Array(source), 'a glyph source');
        studio.open('art/tiny.glyphs');
        studio.save();
        const bytes = studio.desk.files.get('fonts/tiny.fnt');
        return { bytes: bytes && Array.from(bytes), said: document.querySelector('.studio-said').textContent };
      }, Array.from(fs.readFileSync(file('tiny.glyphs'))));
      same('a glyph source saved', compiled, file('tiny.fnt'));
      // The boot picture, dropped on its tool's button: the GIF's bytes may differ (another
      // encoder); its pixels may not.
      const boot = await page.evaluate(async bytes => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], 'sunset.png', { type: 'image/png' }));
        const button = document.querySelector('[data-do="bootFromPng"]');
        button.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
        // Done when picturetool has said what it did.
        for (let i = 0; i < 100 && !document.querySelector('.studio-said').textContent.startsWith('picturetool'); ++i)
          await new Promise(resolve => setTimeout(resolve, 100));
        const gif = Module.vesk.studio.desk.files.get('gfx/boot.gif');
        return { bytes: gif && Array.from(gif), said: document.querySelector('.studio-said').textContent };
      }, Array.from(fs.readFileSync(file('sunset.png'))));
      const omggif = createRequire(path.join(path.resolve(args.page), 'studio-npm', 'package.json'))('omggif');
      const pixels = bytes => {
        const reader = new omggif.GifReader(Buffer.from(bytes));
        const out = new Uint8Array(reader.width * reader.height * 4);
        reader.decodeAndBlitFrameRGBA(0, out);
        return { size: `${reader.width}x${reader.height}`, frames: reader.numFrames(), out };
      };
      const pageBoot = pixels(boot.bytes || []), nativeBoot = pixels(fs.readFileSync(file('boot.gif')));
      if (pageBoot.size !== nativeBoot.size || pageBoot.frames !== 1 || !Buffer.from(pageBoot.out).equals(Buffer.from(nativeBoot.out)))
        problems.push(`PNG to boot picture: ${pageBoot.size} in ${pageBoot.frames} frames, not the program's pixels (${boot.said}); the page's is ${file('page-boot.gif')}`);
      if (boot.bytes) fs.writeFileSync(file('page-boot.gif'), Buffer.from(boot.bytes));
    }),
  },
  {
    name: 'the studio: a title saved shows on the canvas, the .zip runs natively, a reload keeps the work',
    run: onStudioPage(async ({ problems, page, desk }) => {
      page.on('dialog', dialog => dialog.accept());
      const restarted = await openStudio(page);
      // The same changes on the native side: a text inside the window, then the title too.
      const file = path.join(desk, 'win', 'welcome.win');
      const line = ['"A small desktop for a small PC."', '"A desktop made in the studio."'];
      const title = ['"Welcome to Vesk"', '"Hello, studio"'];
      fs.writeFileSync(file, fs.readFileSync(file, 'latin1').replace(line[0], line[1]), 'latin1');
      const lineShot = path.join(desk, '..', 'line.png'), shot = path.join(desk, '..', 'edited.png');
      const lineRun = await runNative(desk, scriptOf([['wait', kBoot + 1], ['shot']], lineShot));
      fs.writeFileSync(file, fs.readFileSync(file, 'latin1').replace(title[0], title[1]), 'latin1');
      const native = await runNative(desk, scriptOf([['wait', kBoot + 1], ['shot']], shot));
      await sleep(restarted + kBoot * 1000 - Date.now());
      // Chosen in the tree, changed in the editor, saved with Ctrl+S.
      const save = async () => {
        await page.focus('.cm-content');
        await page.keyboard.down('Control');
        await page.keyboard.press('s');
        await page.keyboard.up('Control');
      };
      await page.evaluate(() => document.querySelector('.studio-entry[data-path="win/welcome.win"]').click());
      if (!await editOpenFile(page, line[0], line[1])) problems.push('the editor does not hold win\\welcome.win');
      // The machine restarts on what was saved, its waits passing at once: what it shows within
      // a second or two is what a run of the edited desktop from the start shows.
      await save();
      await sleep(1500);
      const lineWhy = compare(await settledPixels(page), lineShot, { x: 320, y: 240 });
      if (lineRun.status !== 0 || lineWhy) problems.push(`the saved text on the canvas: ${lineWhy}`);
      await editOpenFile(page, title[0], title[1]);
      await save();
      await sleep(1500);
      const why = compare(await settledPixels(page), shot, { x: 320, y: 240 });
      if (native.status !== 0 || why) problems.push(`the saved title on the canvas: ${why}`);

      // The download, caught before the browser saves it, unzipped and run natively.
      const zip = await page.evaluate(async () => {
        const link = await new Promise(resolve => {
          HTMLAnchorElement.prototype.click = function () { resolve(this); };
          document.querySelector('[data-do="download"]').click();
        });
        return { name: link.download, bytes: Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer())) };
      });
      const unzipped = fs.mkdtempSync(path.join(scratch, 'unzipped-'));
      fs.writeFileSync(path.join(unzipped, zip.name), Buffer.from(zip.bytes));
      const unzip = spawnSync('unzip', ['-q', zip.name], { cwd: unzipped, encoding: 'utf8' });
      const top = path.join(unzipped, 'desk');
      if (zip.name !== 'desk.zip' || unzip.status !== 0 || !fs.existsSync(top)) {
        problems.push(`the download ${zip.name}: unzip ${unzip.status} ${unzip.stderr}`);
      } else {
        const want = filesBelow(desk), got = filesBelow(top);
        const differ = [...new Set([...Object.keys(want), ...Object.keys(got)])].filter(k => want[k] !== got[k]);
        if (differ.length) problems.push(`the unzipped desktop differs in ${differ}`);
        const run = await runNative(top, scriptOf([['wait', kBoot + 1], ['shot']], path.join(unzipped, 'shot.png')));
        if (run.status !== 0 || !fs.readFileSync(path.join(unzipped, 'shot.png')).equals(fs.readFileSync(shot)))
          problems.push(`the unzipped desktop under native vesk: status ${run.status}, ${run.output}`);
        // The same .zip opened again in the studio: the machine restarts on the same files.
        const before = await page.evaluate(() => Module.vesk.currentDesk);
        const choosing = page.waitForFileChooser({ timeout: 10000 });
        await page.focus('[data-do="openZip"]');
        await page.keyboard.press('Enter');
        await (await choosing).accept([path.join(unzipped, zip.name)]);
        await page.waitForFunction(b => Module.vesk.currentDesk !== b && Module.vesk.studio.dir === Module.vesk.currentDesk,
                                   { timeout: 10000 }, before).catch(() => {});
        const opened = await page.evaluate(() => ({ dir: Module.vesk.currentDesk,
          files: [...Module.vesk.studio.desk.files].map(([p, b]) => [p, Array.from(b).map(x => x.toString(16).padStart(2, '0')).join('')]) }));
        const openedFiles = Object.fromEntries(opened.files);
        const wantFiles = Object.fromEntries(Object.entries(filesBelow(desk)).filter(([k]) => !k.endsWith('/')));
        if (opened.dir === before || JSON.stringify(openedFiles, Object.keys(wantFiles).sort()) !== JSON.stringify(wantFiles, Object.keys(wantFiles).sort()) ||
            Object.keys(openedFiles).length !== Object.keys(wantFiles).length)
          problems.push(`the .zip opened in the studio: ${opened.dir}, files ${Object.keys(openedFiles)}`);
      }

      // The work comes back after a reload, until it is discarded.
      await page.reload();
      await page.waitForFunction(() => Module.vesk.studio && Module.vesk.currentDesk.startsWith('/user/'), { timeout: 20000 });
      const kept = await page.evaluate(() => new TextDecoder('latin1').decode(Module.FS.readFile(Module.vesk.currentDesk + '/win/welcome.win')));
      if (!kept.includes('"Hello, studio"')) problems.push('after a reload the desktop runs without the saved title');
      await page.evaluate(() => document.querySelector('[data-do="discard"]').click());
      await page.waitForFunction(() => !localStorage.getItem('vesk-studio-work'), { timeout: 5000 }).catch(() => {});
      await page.reload();
      await page.waitForFunction(() => Module.vesk.firstFrameAt > 0, { timeout: 20000 });
      await sleep(500);
      const after = await page.evaluate(() => ({ studio: !!Module.vesk.studio, desk: Module.vesk.currentDesk }));
      if (after.studio || after.desk !== '/desk') problems.push(`after Discard and a reload: ${JSON.stringify(after)}`);
    }),
  },
  {
    name: 'the studio: new, rename and delete change the running folder as they change deskcheck\'s findings',
    run: onStudioPage(async ({ problems, page, desk }) => {
      const answers = [];
      page.on('dialog', dialog => dialog.accept(answers.shift()));
      await openStudio(page);
      const act = async (action, choose, answer) => {
        if (choose) await page.evaluate(p => Module.vesk.studio.choose(p), choose);
        if (answer !== undefined) answers.push(answer);
        await page.evaluate(a => Module.vesk.studio.run(a), action);
      };
      // The open file renamed: the name above the editor follows it.
      await page.evaluate(() => Module.vesk.studio.open('win/gallery.win'));
      await act('rename', 'win/gallery.win', 'pictures.win');
      const shownName = await page.evaluate(() => document.querySelector('.studio-file-name').textContent);
      if (shownName !== 'WIN\\PICTURES.WIN') problems.push(`the file renamed is shown as "${shownName}"`);
      await act('remove', 'icons/note.ico');
      await act('newFolder', '', 'sounds');
      await act('newFile', 'win', 'notes.txt');
      // The same on the native side.
      fs.renameSync(path.join(desk, 'win', 'gallery.win'), path.join(desk, 'win', 'pictures.win'));
      fs.rmSync(path.join(desk, 'icons', 'note.ico'));
      fs.mkdirSync(path.join(desk, 'sounds'));
      fs.writeFileSync(path.join(desk, 'win', 'notes.txt'), '');
      const check = spawnSync(kTool('deskcheck'), [desk], { encoding: 'utf8' });
      const said = check.stdout.split('\n').filter(line => line && !line.startsWith(desk));
      // Each change is checked as it is made.
      const found = await page.evaluate(() => Module.vesk.studio.findings.map(f => f.text));
      if (JSON.stringify(found) !== JSON.stringify(said)) problems.push(`findings page ${JSON.stringify(found)} deskcheck ${JSON.stringify(said)}`);
      const inPage = await page.evaluate(() => {
        const out = {};
        const walk = (d, prefix) => {
          for (const e of Module.FS.readdir(d).filter(e => e !== '.' && e !== '..').sort()) {
            const p = d + '/' + e;
            if (Module.FS.isDir(Module.FS.stat(p).mode)) {
              out[prefix + e + '/'] = '';
              walk(p, prefix + e + '/');
            } else out[prefix + e] = Array.from(Module.FS.readFile(p)).map(b => b.toString(16).padStart(2, '0')).join('');
          }
        };
        walk(Module.vesk.currentDesk, '');
        return out;
      });
      const want = filesBelow(desk);
      const differ = [...new Set([...Object.keys(want), ...Object.keys(inPage)])].filter(k => want[k] !== inPage[k]);
      if (differ.length) problems.push(`the page's folder differs from the native one in ${differ}`);
    }),
  },
  {
    name: 'the studio: text not saved is asked about before another desktop or a reload takes its place',
    run: onStudioPage(async ({ problems, page }) => {
      const asked = [];
      let answer = false;
      page.on('dialog', dialog => {
        asked.push(dialog.message());
        return answer ? dialog.accept() : dialog.dismiss();
      });
      await openStudio(page);
      await page.evaluate(() => Module.vesk.studio.open('win/welcome.win'));
      if (!await editOpenFile(page, 'Welcome to Vesk', 'Not saved yet')) problems.push('no title to change in WIN\\WELCOME.WIN');
      const dir = await page.evaluate(() => Module.vesk.currentDesk);
      // Refused: the studio's desktop and the text stay.
      await page.focus('#default');
      await page.keyboard.press('Enter');
      await sleep(500);
      const kept = await page.evaluate(() => [Module.vesk.currentDesk, Module.vesk.studio.view.state.doc.toString().includes('Not saved yet')]);
      if (asked.length !== 1 || !/WIN\\WELCOME\.WIN has changes that are not saved/.test(asked[0]) || kept[0] !== dir || !kept[1])
        problems.push(`Default desktop with text not saved: asked ${JSON.stringify(asked)}, then ${JSON.stringify(kept)}`);
      const unloadAsks = await page.evaluate(() => {
        const event = new Event('beforeunload', { cancelable: true });
        dispatchEvent(event);
        return event.defaultPrevented;
      });
      if (!unloadAsks) problems.push('a reload would lose the text not saved without asking');
      // Agreed: the packed desktop runs.
      answer = true;
      await page.keyboard.press('Enter');
      await page.waitForFunction(d => Module.vesk.currentDesk !== d, { timeout: 5000 }, dir).catch(() => {});
      if (asked.length !== 2 || await page.evaluate(() => Module.vesk.currentDesk) === dir) problems.push(`agreed, the desktop stayed: asked ${asked.length} times`);
    }),
  },
  {
    name: 'the studio: a wrong line is marked at its line with deskcheck\'s words',
    run: onStudioPage(async ({ problems, page, desk }) => {
      await openStudio(page);
      const file = path.join(desk, 'win', 'welcome.win');
      const wrong = ['Showvesk,icons\\logo.ico,6,6', 'Showvesk,icons\\nologo.ico,6,6'];
      fs.writeFileSync(file, fs.readFileSync(file, 'latin1').replace(wrong[0], wrong[1]), 'latin1');
      const check = spawnSync(kTool('deskcheck'), [desk], { encoding: 'utf8' });
      // Its findings, not the count it ends with.
      const said = check.stdout.split('\n').filter(line => line && !line.startsWith(desk));
      await page.evaluate(() => document.querySelector('.studio-entry[data-path="win/welcome.win"]').click());
      if (!await editOpenFile(page, wrong[0], wrong[1])) problems.push('the editor does not hold the line to change');
      const found = await freshFindings(page);
      if (JSON.stringify(found.all) !== JSON.stringify(said)) problems.push(`findings page ${JSON.stringify(found.all)} deskcheck ${JSON.stringify(said)}`);
      const atLine2 = found.marked.filter(d => d.line === 2 && d.severity === 'error');
      if (!said.length || atLine2.length !== 1 || !said[0].endsWith(': ' + atLine2[0].message) || found.gutter !== 1)
        problems.push(`marked ${JSON.stringify(found.marked)}, ${found.gutter} in the gutter`);
    }),
  },
];

// A desktop folder as the page's loaders hand it over: files with their bytes, folders as
// paths ending in "/".
function deskFiles(dir) {
  const files = [];
  const walk = (d, prefix) => {
    for (const e of fs.readdirSync(d, { withFileTypes: true })) {
      if (e.isDirectory()) {
        files.push({ path: prefix + e.name + '/' });
        walk(path.join(d, e.name), prefix + e.name + '/');
      } else files.push({ path: prefix + e.name, data: Array.from(fs.readFileSync(path.join(d, e.name))) });
    }
  };
  walk(dir, '');
  return files;
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-page-'));
let failures = 0;

// The cases share no state (each has its own page, folders and headless run), so they run side
// by side. Each one reports into its own lines, printed whole and in the cases' order.
const reports = new AsyncLocalStorage();
function fail(what) {
  const report = reports.getStore();
  report.lines.push('    FAIL ' + what);
  ++report.failures;
  ++failures;
}

let free = Math.max(1, Number(args.jobs) || os.availableParallelism());
const waiting = [];
const takeSlot = () => (free > 0 ? (--free, Promise.resolve()) : new Promise(resolve => waiting.push(resolve)));
const giveSlot = () => (waiting.length ? waiting.shift()() : ++free);
let printed = Promise.resolve();

function sideBySide(title, run) {
  const report = { lines: [title], failures: 0 };
  const done = (async () => {
    await takeSlot();
    try {
      await reports.run(report, run);
    } catch (e) {
      reports.run(report, () => fail(e.stack || String(e)));
    } finally {
      giveSlot();
    }
    if (!report.failures) report.lines.push('    ok');
  })();
  printed = printed.then(() => done).then(() => console.log(report.lines.join('\n')));
  return done;
}

// Every item of LIST (those --only names) run side by side, each under its TITLE.
const eachSideBySide = (list, title, run) =>
  list.filter(item => !args.only || item.name.includes(args.only)).map(item => sideBySide(title(item), () => run(item)));

// ---- The native side: the same steps as an input script for the headless host.
function scriptOf(steps, shotFile) {
  const lines = [];
  let at = 0;
  const waitUntil = t => {
    if (t > at) lines.push(`wait ${(t - at).toFixed(3)}`);
    at = Math.max(at, t);
  };
  for (const [op, ...a] of steps) {
    if (op === 'wait') waitUntil(a[0]);
    else if (op === 'move') lines.push(`move ${a[0]} ${a[1]}`);
    else if (op === 'down' || op === 'up') lines.push(`move ${a[0]} ${a[1]}`, op);
    else if (op === 'key') lines.push(`key ${a[0]}`);
    else if (op === 'hold') {
      lines.push(`move ${a[0]} ${a[1]}`, 'down');
      waitUntil(at + a[2]);
      lines.push('up');
    } else if (op === 'shot') lines.push(`shot ${shotFile}`);
  }
  return lines.join('\n') + '\n';
}

async function runNative(desk, script, extraArgs = []) {
  const dir = fs.mkdtempSync(path.join(scratch, 'native-'));
  const scriptFile = path.join(dir, 'script.txt');
  fs.writeFileSync(scriptFile, script);
  const trace = path.join(dir, 'trace.txt');
  const end = path.join(dir, 'end.png');
  const run = await new Promise((resolve, reject) => {
    const child = spawn(args.vesk, ['-C', desk, '--headless', '--date', kDate, '--script', scriptFile,
                                    '--trace', trace, '--shot', end, ...extraArgs]);
    const out = { stdout: '', stderr: '' };
    // As text, so that a character split across two chunks comes out whole.
    child.stdout.setEncoding('utf8').on('data', d => { out.stdout += d; });
    child.stderr.setEncoding('utf8').on('data', d => { out.stderr += d; });
    child.on('error', reject);
    child.on('close', status => resolve({ ...out, status }));
  });
  return {
    dir,
    end,
    status: run.status,
    output: (run.stdout + run.stderr).split('\n').filter(Boolean),
    trace: fs.existsSync(trace) ? fs.readFileSync(trace, 'utf8').split('\n').filter(Boolean) : [],
  };
}

// ---- The page's side.
function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const file = path.join(dir, path.normalize(decodeURIComponent(req.url.split('?')[0])).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Every page has a browser context of its own (given one, it opens there): what one page keeps
// in the browser's storage (the studio's work, the sharp choice) reaches no page beside it.
async function openPage(browser, url, viewport = { width: 800, height: 600 }) {
  const context = browser.createBrowserContext ? await browser.createBrowserContext() : browser;
  const page = await context.newPage();
  if (context !== browser) page.on('close', () => context.close().catch(() => {}));
  await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
  const log = { trace: [], messages: [], errors: [] };
  page.on('console', m => {
    const text = m.text();
    if (m.type() === 'log' && /^\d+ /.test(text)) log.trace.push(text);
  });
  page.on('pageerror', e => log.errors.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.vesk.firstFrameAt > 0, { timeout: 20000 });
  const started = Date.now();
  return { page, log, started };
}

async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: Array.from(data) };
  });
}

// The picture once it has stopped changing for a while: the page runs in real time and a step
// may still be drawing when its time comes.
async function settledPixels(page) {
  let last = await canvasPixels(page), same = 0;
  for (let i = 0; i < 40 && same < 3; ++i) {
    await sleep(100);
    const now = await canvasPixels(page);
    const equal = now.width === last.width && now.rgba.every((v, k) => v === last.rgba[k]);
    same = equal ? same + 1 : 0;
    last = now;
  }
  return last;
}

// Where the desktop's pixel x, y is on the page.
async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const c = document.getElementById('view').getBoundingClientRect();
    const s = document.getElementById('screen');
    return { left: c.left, top: c.top, sx: c.width / s.width, sy: c.height / s.height };
  });
  return { x: r.left + (x + 0.5) * r.sx, y: r.top + (y + 0.5) * r.sy };
}

// Why the canvas is not wholly in view at the size the host gave it (cut off by its area or
// the window, or covered by another element), or null when it is.
async function canvasCutOff(page) {
  return page.evaluate(() => {
    const view = document.getElementById('view');
    const c = view.getBoundingClientRect(), s = document.getElementById('stage').getBoundingClientRect();
    const what = JSON.stringify({ canvas: [c.left, c.top, c.width, c.height], stage: [s.left, s.top, s.width, s.height] });
    if (c.left < s.left - 0.5 || c.top < s.top - 0.5 || c.right > s.right + 0.5 || c.bottom > s.bottom + 0.5 ||
        c.right > innerWidth + 0.5 || c.bottom > innerHeight + 0.5) return 'cut off: ' + what;
    // The size the host chose for its area, not one the page's limits squeezed it to.
    if (Math.abs(c.width - parseFloat(view.style.width)) > 0.5 || Math.abs(c.height - parseFloat(view.style.height)) > 0.5)
      return `squeezed from ${view.style.width} x ${view.style.height}: ${what}`;
    const corners = [[c.left + 1, c.top + 1], [c.right - 1, c.top + 1], [c.left + 1, c.bottom - 1], [c.right - 1, c.bottom - 1]];
    if (!corners.every(([x, y]) => document.elementFromPoint(x, y) === view)) return 'covered: ' + what;
    return null;
  });
}

async function runPage(browser, url, steps, viewport, touch) {
  const { page, log, started } = await openPage(browser, url, viewport);
  const at = t => sleep(Math.max(0, started + t * 1000 - Date.now()));
  const shots = [];
  let pointer = { x: 320, y: 240 };  // the mouse driver starts in the middle of the screen
  for (const [op, ...a] of steps) {
    if (op === 'wait') await at(a[0]);
    else if (touch && (op === 'move' || op === 'down' || op === 'up')) {
      // A finger: press, hold and drag reach the desktop as they happen, not at the lift.
      const p = await pagePoint(page, a[0], a[1]);
      if (op === 'down') await page.touchscreen.touchStart(p.x, p.y);
      else if (op === 'move') await page.touchscreen.touchMove(p.x, p.y);
      else await page.touchscreen.touchEnd();
      pointer = { x: a[0], y: a[1] };
    } else if (op === 'move' || op === 'down' || op === 'up' || op === 'hold') {
      const p = await pagePoint(page, a[0], a[1]);
      await page.mouse.move(p.x, p.y, { steps: op === 'move' ? 4 : 1 });
      pointer = { x: a[0], y: a[1] };
      if (op === 'down') await page.mouse.down();
      if (op === 'up') await page.mouse.up();
      if (op === 'hold') {
        await page.mouse.down();
        await sleep(a[2] * 1000);
        await page.mouse.up();
      }
    } else if (op === 'key') await page.keyboard.press(a[0]);
    else if (op === 'shot') shots.push(await settledPixels(page));
  }
  return { page, log, shots, pointer };
}

// ---- Comparing.
function compare(pagePicture, pngFile, pointer) {
  const png = decodePng(fs.readFileSync(pngFile));
  if (png.width !== pagePicture.width || png.height !== pagePicture.height)
    return `page ${pagePicture.width}x${pagePicture.height}, headless ${png.width}x${png.height}`;
  // The pointer's 16x16 picture lies within this of its hot spot, whatever the hot spot is.
  const near = (x, y) => pointer && Math.abs(x - pointer.x) < 16 && Math.abs(y - pointer.y) < 16;
  let differ = 0, first = null;
  for (let y = 0; y < png.height; ++y) {
    for (let x = 0; x < png.width; ++x) {
      const k = y * png.width + x;
      const [r, g, b] = png.palette[png.indices[k]];
      const q = pagePicture.rgba.slice(k * 4, k * 4 + 3);
      if ((q[0] !== r || q[1] !== g || q[2] !== b) && !near(x, y)) {
        ++differ;
        if (!first) first = `(${x}, ${y}) page ${q.join(',')} headless ${r},${g},${b}`;
      }
    }
  }
  return differ ? `${differ} pixels differ, the first at ${first}` : null;
}

const events = lines => lines.map(l => l.replace(/^\d+ /, ''));

function checkTones(pageTrace, nativeTrace) {
  const tones = lines => events(lines).filter(e => e.startsWith('tone '));
  const p = tones(pageTrace), n = tones(nativeTrace);
  if (!n.length) return 'the headless host heard no tone';
  if (p.some(t => t !== n[0]) || n.some(t => t !== n[0])) return `tones page [${p}] headless [${n}]`;
  // The page holds the button for a second of real time, the script for one of virtual time.
  if (Math.abs(p.length - n.length) > 2) return `${p.length} tones in the page, ${n.length} headless`;
  return null;
}

function writePicture(picture, file) {
  // A failed case leaves the page's picture beside the headless one, as raw RGBA.
  fs.writeFileSync(file, Buffer.from(picture.rgba));
}

async function main() {
  const server = await serve(path.resolve(args.page));
  const base = `http://127.0.0.1:${server.address().port}/vesk.html?date=${kDate}`;
  const launchArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                      '--disable-background-networking', '--disable-component-update', '--disable-sync',
                      `--user-data-dir=${fs.mkdtempSync(path.join(scratch, 'profile-'))}`];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid?.() === 0) launchArgs.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: args.browser || '/usr/bin/chromium-headless-shell',
    headless: true,
    args: launchArgs,
  });
  try {
    const runs = eachSideBySide(cases, c => `case: ${c.name}`, async c => {
      const nativeShot = path.join(fs.mkdtempSync(path.join(scratch, 'shot-')), 'shot.png');
      const native = await runNative(path.resolve(args.desk), scriptOf(c.steps, nativeShot));
      const { page, log, shots, pointer } = await runPage(browser, base, c.steps, c.viewport, c.touch);
      // A run that the program ends has its last picture written at the end.
      const why = compare(shots[0], c.ends ? native.end : nativeShot, pointer);
      if (why) {
        fail(`picture: ${why}`);
        writePicture(shots[0], path.join(scratch, c.name.replace(/\W+/g, '-') + '.rgba'));
      }
      if (c.tones) {
        const tones = checkTones(log.trace, native.trace);
        if (tones) fail(tones);
        const scheduled = await page.evaluate(() => Module.vesk.audio.tones);
        // The press on the button is the gesture that lets the page sound.
        const audible = await page.evaluate(() => Module.vesk.audio.context && Module.vesk.audio.context.state);
        if (audible !== 'running' || scheduled === 0) fail(`Web Audio: context ${audible}, ${scheduled} tones scheduled`);
      }
      if (c.size) {
        // Sharp scaling: the largest whole multiple of 640x480 that fits beside the page's bar.
        const size = await page.evaluate(() => {
          const r = document.getElementById('view').getBoundingClientRect();
          return `${r.width}x${r.height}`;
        });
        if (size !== c.size) fail(`the canvas is ${size} on the page, not ${c.size}`);
      }
      if (c.keptFromBrowser) {
        // A listener behind the page's own sees whether the browser was told to leave the key alone.
        await page.evaluate(() => {
          window.keysPrevented = {};
          addEventListener('keydown', e => { window.keysPrevented[e.key] = e.defaultPrevented; });
        });
        for (const key of c.keptFromBrowser) await page.keyboard.press(key === 'Space' ? ' ' : key);
        const prevented = await page.evaluate(() => window.keysPrevented);
        for (const key of c.keptFromBrowser) {
          if (prevented[key === 'Space' ? ' ' : key] !== true) fail(`${key} reached the browser: ${JSON.stringify(prevented)}`);
        }
      }
      if (c.pause) {
        const muted = async () => page.evaluate(() => [Module.vesk.muted, Module.vesk.audio.volume.gain.value,
                                                        document.getElementById('sound').textContent]);
        // The host takes the key up at its next look round, a few milliseconds on.
        const pause = async want => {
          await page.keyboard.press('Pause');
          await page.waitForFunction(m => Module.vesk.muted === m, { timeout: 2000 }, want).catch(() => {});
          return muted();
        };
        const off = await pause(true);
        const on = await pause(false);
        if (!off[0] || off[1] !== 0 || off[2] !== 'Sound off' || on[0] || on[1] === 0)
          fail(`Pause: muted ${JSON.stringify(off)}, again ${JSON.stringify(on)}`);
      }
      if (c.screenshot) {
        // The download the button starts, caught before the browser saves it.
        const saved = await page.evaluate(async () => {
          const link = await new Promise(resolve => {
            HTMLAnchorElement.prototype.click = function () { resolve(this); };
            document.getElementById('shot').click();
          });
          const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
          const word = at => ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
          return { name: link.download, png: bytes[1] === 0x50 && bytes[2] === 0x4E && bytes[3] === 0x47,
                   size: `${word(16)}x${word(20)}` };
        });
        if (saved.name !== 'vesk-001.png' || !saved.png || saved.size !== '640x480')
          fail(`screenshot ${JSON.stringify(saved)}`);
      }
      if (c.ends) {
        const want = events(native.trace).filter(e => e.startsWith('end ') || e.startsWith('mode '));
        const got = events(log.trace).filter(e => e.startsWith('end ') || e.startsWith('mode '));
        if (JSON.stringify(want) !== JSON.stringify(got)) fail(`trace page [${got}] headless [${want}]`);
        const status = await page.evaluate(() => document.getElementById('status').textContent);
        if (!/ended with status 0/.test(status)) fail(`status line "${status}"`);
      }
      for (const e of log.errors) fail(`page error: ${e}`);
      await page.close();
    });

    runs.push(...eachSideBySide(badDesks, bad => `bad desktop: ${bad.name}`, async bad => {
      // Named alike on both sides, so that the messages that name the directory can be compared.
      const dir = path.join(fs.mkdtempSync(path.join(scratch, 'desk-')), 'mydesk');
      fs.mkdirSync(dir);
      if (bad.copyDesk) fs.cpSync(path.resolve(args.desk), dir, { recursive: true });
      for (const [name, text] of Object.entries(bad.files)) {
        fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
        fs.writeFileSync(path.join(dir, name), text);
      }
      const native = await runNative(dir, 'wait 3\n');
      const { page, log } = await openPage(browser, base);
      // The folder goes in as the page's loaders would hand it over.
      const files = deskFiles(dir);
      await page.evaluate((name, list) => Module.vesk.loadFolder(name, list.map(f => ({ path: f.path, data: f.data && new Uint8Array(f.data) }))),
                          'mydesk', files);
      await sleep(3000);
      // The page says in its own words what is wrong, naming the folder as the person knows it;
      // what the desktop printed is one click below, as the command line prints it.
      const shown = await page.evaluate(() => ({
        headline: document.getElementById('headline').textContent,
        said: document.getElementById('said').textContent.split('\n').filter(Boolean),
        title: document.title,
      }));
      native.output = native.output.map(line => line.split(dir).join('mydesk'));
      // The headless run's standard output and error come apart; their order is not compared.
      if (JSON.stringify([...shown.said].sort()) !== JSON.stringify([...native.output].sort()))
        fail(`messages page ${JSON.stringify(shown.said)} headless ${JSON.stringify(native.output)}`);
      if (!shown.headline.startsWith('mydesk: ') || /\/user\/|deskcheck/.test(shown.headline))
        fail(`the page's message: "${shown.headline}"`);
      if (!shown.title.includes('mydesk')) fail(`title "${shown.title}"`);
      const cut = await canvasCutOff(page);
      if (cut) fail(`after the message the canvas is ${cut}`);
      // deskcheck's findings are one click away, as the program prints them.
      await page.click('#check');
      await page.waitForFunction(() => Module.vesk.studio && Module.vesk.studio.checkedAt > 0, { timeout: 20000 }).catch(() => {});
      const findings = await page.evaluate(() => Module.vesk.studio ? Module.vesk.studio.findings.map(f => f.text) : null);
      const check = spawnSync(kTool('deskcheck'), [dir], { encoding: 'utf8' });
      const said = check.stdout.split('\n').filter(line => line && !line.startsWith(dir));
      if (JSON.stringify(findings) !== JSON.stringify(said)) fail(`findings page ${JSON.stringify(findings)} deskcheck ${JSON.stringify(said)}`);
      const endEvents = lines => events(lines).slice(events(lines).lastIndexOf('end host') + 1);
      const got = endEvents(log.trace), want = events(native.trace);
      if (JSON.stringify(got) !== JSON.stringify(want)) fail(`trace page [${got}] headless [${want}]`);
      const picture = await settledPixels(page);
      if (fs.existsSync(native.end)) {
        const why = compare(picture, native.end, null);
        if (why) fail(`picture: ${why}`);
      } else if (picture.rgba.some((v, k) => k % 4 !== 3 && v !== 0)) {
        // The command line refused the directory before any machine ran: the page shows nothing.
        fail('the page still shows a picture of a desktop that was refused');
      }
      // The page is still there for the next desktop: the packed one boots again.
      await page.click('#restart');  // the same bad folder once more: it must not wedge the page
      await sleep(500);
      await page.evaluate(() => Module.vesk.runDefault());
      await sleep(1500);
      // The folder's files went with the run that read them.
      const kept = await page.evaluate(() => Module.FS.analyzePath('/user/1').exists);
      if (kept) fail('the folder loaded before is still in the page\'s memory');
      const last = events(log.trace).slice(-1)[0] || '';
      const status = await page.evaluate(() => document.getElementById('status').textContent);
      if (last !== 'mode 13' || !status.includes('running')) fail(`the packed desktop did not start again: "${last}", "${status}"`);
      for (const e of log.errors) fail(`page error: ${e}`);
      await page.close();
    }));

    runs.push(...eachSideBySide([...pageChecks, ...studioChecks], check => `page: ${check.name}`, async check => {
      const desk = path.join(fs.mkdtempSync(path.join(scratch, 'desk-')), 'mydesk');
      fs.cpSync(path.resolve(args.desk), desk, { recursive: true });
      if (check.desk) check.desk(desk);
      for (const p of await check.run(browser, base, desk)) fail(p);
    }));
    await Promise.all(runs);
    await printed;
  } finally {
    await browser.close();
    server.close();
  }
  if (failures) {
    console.log(`${failures} failures; the pictures are kept in ${scratch}`);
    process.exit(1);
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  console.log('page tests passed');
}

main().catch(e => {
  console.error(e);
  process.exit(1);
});
