// Colours for the desktop's text files in the editor: window files (command words, texts with
// their $ escapes, numbers, file names, control lines), the ini files' settings and lists, and
// glyph sources. The desktop compares its words byte for byte, so a word is coloured only when
// it is written as the desktop knows it.
import { HighlightStyle, StreamLanguage } from '@codemirror/language';
import { tags } from '@lezer/highlight';

const kCommandWords = /^(Beep|Text|Showvesk|Button)(?=,|$)/;
const kControlWords = /^(Controldown|Controlup)/;
const kEscape = /^\$(c[0-9]{1,2}|[a-z$])/i;

// A text between double quotes, its escapes apart; a control line's word first.
function quoted(stream, state) {
  if (state.atQuoteStart) {
    state.atQuoteStart = false;
    if (stream.match(kControlWords)) return 'keyword';
  }
  if (stream.match('"')) {
    state.inQuote = false;
    return 'string';
  }
  if (stream.match(kEscape)) return 'escape';
  stream.next();
  while (!stream.eol() && stream.peek() !== '"' && stream.peek() !== '$') stream.next();
  return 'string';
}

function windowToken(stream, state) {
  if (stream.sol()) state.itemStart = true;
  if (state.inQuote) return quoted(stream, state);
  const itemStart = state.itemStart;
  state.itemStart = false;
  if (stream.match('"')) {
    state.inQuote = true;
    state.atQuoteStart = itemStart;
    return 'string';
  }
  if (stream.match(',')) {
    state.itemStart = true;
    return 'separator';
  }
  if (itemStart && stream.match(kCommandWords)) return 'keyword';
  if (itemStart && stream.match(kControlWords)) return 'keyword';
  if (stream.match(/^[-+]?[0-9]+(\.[0-9]+)?(?=,|$|\s)/)) return 'number';
  if (stream.match(/^[^,"]*\.[a-zA-Z0-9]{1,3}(?=,|$)/)) return 'link';
  stream.next();
  while (!stream.eol() && stream.peek() !== ',' && stream.peek() !== '"') stream.next();
  return null;
}

function iniToken(stream, state) {
  if (stream.sol()) state.itemStart = true;
  const itemStart = state.itemStart;
  state.itemStart = false;
  if (stream.match(',')) {
    state.itemStart = true;
    return 'separator';
  }
  if (stream.match(/^[0-9]{3}(?= )/) && itemStart) return 'number';
  if (stream.match(/^[-+]?[0-9]+(?=,|$)/)) return 'number';
  if (stream.match(/^[^,]*\\[^,]*(?=,|$)/)) return 'link';
  if (itemStart && stream.match(/^[a-z][a-z-]*(?=,)/)) return 'propertyName';
  stream.skipToEnd();
  return null;
}

function glyphToken(stream) {
  if (stream.sol() && stream.match(/^;.*/)) return 'comment';
  if (stream.sol() && stream.match(/^(glyph|ink|paper)\b/)) return 'keyword';
  if (stream.match(/^advance\b/)) return 'keyword';
  if (stream.match(/^'.'/)) return 'string';
  if (stream.match(/^[0-9]+/)) return 'number';
  if (stream.match(/^#+/)) return 'strong';
  stream.next();
  return null;
}

const tokenTable = {
  keyword: tags.keyword, string: tags.string, escape: tags.escape, number: tags.number,
  separator: tags.separator, link: tags.link, propertyName: tags.propertyName, comment: tags.comment,
  strong: tags.strong,
};

const language = (name, token) => StreamLanguage.define({
  name,
  startState: () => ({ inQuote: false, atQuoteStart: false, itemStart: true }),
  token,
  tokenTable,
});

export const windowLanguage = language('window', windowToken);
export const iniLanguage = language('ini', iniToken);
export const glyphLanguage = language('glyphs', glyphToken);

export const deskHighlight = HighlightStyle.define([
  { tag: tags.keyword, color: '#7fb0ff', fontWeight: 'bold' },
  { tag: tags.string, color: '#e8c070' },
  { tag: tags.escape, color: '#ff8fd0', fontWeight: 'bold' },
  { tag: tags.number, color: '#90e0a0' },
  { tag: tags.separator, color: '#909090' },
  { tag: tags.link, color: '#80d8e8', textDecoration: 'underline' },
  { tag: tags.propertyName, color: '#c0a0ff' },
  { tag: tags.comment, color: '#909090', fontStyle: 'italic' },
  { tag: tags.strong, color: '#ffffff' },
]);
