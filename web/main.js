// The page: every number on it comes from the WebAssembly build of the libraries (jt65.js);
// this file keeps the reader's choices, draws them and follows one symbol across the stages.
import createJt65 from './jt65.js';

const lib = await createJt65();

const MESSAGES = lib.testMessages();
const SLOT_OF = lib.slots();  // code word index -> slot it is sent in
const INDEX_IN = new Array(63);
SLOT_OF.forEach((slot, j) => { INDEX_IN[slot] = j; });
const MESSAGE_START = 51;  // the twelve message symbols close the code word
const MAX_ERASURES = 51;

const $ = (id) => document.getElementById(id);

// What the reader chose: everything the link carries.
const state = {
  message: 2,        // 1..9, or 0 for typed text
  text: '',
  damage: new Map(), // slot -> value received there
  erased: new Set(), // slots
  snr: -24,
  seed: 1,
  impairment: 'none',
  decoder: 'soft:1000',
};

// What the libraries made of it.
const model = { tx: null, received: null, rx: null, spectrum: null, soft: null, softMs: 0 };
let followed = null;  // the code word index being followed
let selectedSlot = null;

// ---------- the link ----------

function readLink() {
  const p = new URLSearchParams(location.hash.slice(1));
  const n = Number(p.get('m'));
  if (p.has('t')) { state.message = 0; state.text = p.get('t').slice(0, 22); }
  else if (n >= 1 && n <= 9) state.message = n;
  state.damage = new Map();
  for (const pair of (p.get('d') || '').split(',').filter(Boolean)) {
    const [s, v] = pair.split(':').map(Number);
    if (s >= 0 && s < 63 && v >= 0 && v < 64) state.damage.set(s, v);
  }
  state.erased = new Set((p.get('x') || '').split(',').filter(Boolean).map(Number)
    .filter((s) => s >= 0 && s < 63).slice(0, MAX_ERASURES));
  if (p.has('snr') && Number.isFinite(Number(p.get('snr')))) state.snr = Number(p.get('snr'));
  if (p.has('seed') && /^\d+$/.test(p.get('seed'))) state.seed = Number(p.get('seed'));
  if (['none', 'fading', 'offset', 'carrier', 'spread'].includes(p.get('imp'))) state.impairment = p.get('imp');
  if (p.has('dec')) state.decoder = p.get('dec');
}

function link() {
  const p = new URLSearchParams();
  if (state.message) p.set('m', state.message); else p.set('t', state.text);
  if (state.damage.size) p.set('d', [...state.damage].sort((a, b) => a[0] - b[0]).map(([s, v]) => `${s}:${v}`).join(','));
  if (state.erased.size) p.set('x', [...state.erased].sort((a, b) => a - b).join(','));
  p.set('snr', state.snr);
  p.set('seed', state.seed);
  if (state.impairment !== 'none') p.set('imp', state.impairment);
  p.set('dec', state.decoder);
  return `${location.origin}${location.pathname}#${p}`;
}

// ---------- computing ----------

const IMPAIRMENTS = {
  none: [false, NaN, NaN, NaN],
  fading: [true, NaN, NaN, NaN],
  offset: [false, 0.5, NaN, NaN],
  carrier: [false, NaN, 20, NaN],
  spread: [false, NaN, NaN, 3],
};

function messageText() {
  return state.message ? MESSAGES[state.message - 1] : state.text;
}

function computeChain() {
  model.tx = lib.transmit(messageText());
  model.received = model.tx.channel.slice();
  for (const [slot, value] of state.damage) model.received[slot] = value;
  model.rx = lib.receive(model.received, [...state.erased].sort((a, b) => a - b));
}

function computeSpectrum() {
  model.spectrum = lib.spectrum(model.tx.channel, state.snr, state.seed, ...IMPAIRMENTS[state.impairment]);
}

function computeSoft() {
  const start = performance.now();
  model.soft = lib.decodeSpectrum(model.spectrum.powers, state.decoder, state.seed);
  model.softMs = performance.now() - start;
}

// ---------- the message ----------

function bits(value, width) {
  return value.toString(2).padStart(width, '0');
}

function drawMessage() {
  const { tx } = model;
  const box = $('message-word');
  const free = tx.kind === 'free_text';
  box.innerHTML = '';
  const intro = document.createElement('p');
  intro.innerHTML = `Packed as <span class="text-out"></span>, ${free ? 'free text' : 'two call sign fields and a grid or report field'}: ${tx.fields}.`;
  intro.querySelector('.text-out').textContent = tx.message;
  box.append(intro);

  const fields = document.createElement('div');
  fields.className = 'fields';
  for (const [name, width, cls] of [['nc1', 28, 'f-nc1'], ['nc2', 28, 'f-nc2'], ['ng', 16, 'f-ng']]) {
    const label = document.createElement('span');
    label.textContent = `${name} (${width} bits)`;
    const value = document.createElement('span');
    value.textContent = tx[name];
    const b = document.createElement('span');
    b.className = `bitstring ${cls}`;
    b.textContent = bits(tx[name], width);
    fields.append(label, value, b);
  }
  box.append(fields);

  // The 72 bits cut into twelve symbols; a symbol's bits keep the colour of their field.
  const all = bits(tx.nc1, 28) + bits(tx.nc2, 28) + bits(tx.ng, 16);
  const owner = (bit) => (bit < 28 ? 'f-nc1' : bit < 56 ? 'f-nc2' : 'f-ng');
  const h = document.createElement('h3');
  h.textContent = 'The twelve symbols (6 bits each)';
  const row = document.createElement('div');
  row.className = 'cells bits';
  tx.packed.forEach((symbol, i) => {
    const cell = document.createElement('div');
    cell.className = 'symbol';
    const value = document.createElement('b');
    value.textContent = symbol;
    cell.append(value);
    for (let k = 0; k < 6; k++) {
      const bit = document.createElement('span');
      bit.className = owner(6 * i + k);
      bit.textContent = all[6 * i + k];
      cell.append(bit);
    }
    row.append(cell);
  });
  box.append(h, row);
  $('loss-note').textContent = tx.loss ? `What the receiver will not get back: ${tx.loss}.` : '';
}

// ---------- the stages ----------

// Each stage: its label, the values it shows and, per cell, the code word index it holds.
const STAGES = [
  { id: 'A', title: 'Packed data (12)', count: 12, index: (i) => MESSAGE_START + i },
  { id: 'B', title: 'Encoded in Reed–Solomon (63): parity 0–50, message 51–62', count: 63, index: (j) => j },
  { id: 'C', title: 'Interleaved: the 7 × 9 block', count: 63, index: (s) => INDEX_IN[s], block: true },
  { id: 'D', title: 'Gray-coded: the tones sent', count: 63, index: (s) => INDEX_IN[s] },
  { id: 'E', title: 'Received, with the errors', count: 63, index: (s) => INDEX_IN[s] },
  { id: 'F', title: 'Gray code undone', count: 63, index: (s) => INDEX_IN[s] },
  { id: 'G', title: 'De-interleaved: where the errors landed', count: 63, index: (j) => j },
  { id: 'H', title: 'Decoded data (12)', count: 12, index: (i) => MESSAGE_START + i },
];

const rows = {};  // stage id -> array of cell buttons

function buildStages() {
  const host = $('stage-rows');
  for (const stage of STAGES) {
    const h = document.createElement('h3');
    h.id = `stage-${stage.id}`;
    h.innerHTML = `<span class="stage-label">(${stage.id})</span> ${stage.title} <span class="stage-note"></span>`;
    const row = document.createElement('div');
    row.className = stage.block ? 'cells block' : 'cells';
    row.setAttribute('role', 'group');
    row.setAttribute('aria-labelledby', h.id);
    rows[stage.id] = [];
    for (let k = 0; k < stage.count; k++) {
      const cell = document.createElement('button');
      cell.type = 'button';
      cell.className = 'cell';
      cell.tabIndex = k === 0 ? 0 : -1;
      cell.dataset.stage = stage.id;
      cell.dataset.k = k;
      cell.dataset.j = stage.index(k);
      row.append(cell);
      rows[stage.id].push(cell);
    }
    host.append(h, row);
  }
  const h = document.createElement('h3');
  h.innerHTML = '<span class="stage-label">(I)</span> Unpacked data';
  const text = document.createElement('p');
  text.innerHTML = '<span id="stage-I" class="text-out"></span>';
  host.append(h, text);

  host.addEventListener('pointerover', (e) => { if (e.target.dataset.j) follow(Number(e.target.dataset.j)); });
  host.addEventListener('focusin', (e) => { if (e.target.dataset.j) follow(Number(e.target.dataset.j)); });
  host.addEventListener('pointerleave', () => { if (!host.contains(document.activeElement)) follow(null); });
  host.addEventListener('keydown', moveFocus);
  host.addEventListener('click', (e) => {
    if (e.target.dataset.stage === 'E') touchSlot(Number(e.target.dataset.k), e.shiftKey);
  });
}

function where(stage, k) {
  if (stage.count === 12) return `message symbol ${k}`;
  if (stage.id === 'B' || stage.id === 'G') return `index ${k}`;
  return `slot ${k}`;
}

function drawStages() {
  const { tx, rx, received } = model;
  const corrected = new Set(rx.corrected_code);
  const values = {
    A: tx.packed, B: tx.codeword, C: tx.interleaved, D: tx.channel, E: received,
    F: rx.degrayed, G: rx.deinterleaved, H: rx.packed,
  };
  for (const stage of STAGES) {
    rows[stage.id].forEach((cell, k) => {
      const j = stage.index(k);
      const slot = SLOT_OF[j];
      const value = values[stage.id][k];
      cell.textContent = value;
      const damaged = received[slot] !== tx.channel[slot];
      const c = cell.classList;
      c.toggle('parity', stage.id === 'B' && j < MESSAGE_START);
      c.toggle('error', damaged && 'EF'.includes(stage.id));
      c.toggle('landed', damaged && stage.id === 'G');
      c.toggle('erased', state.erased.has(slot) && 'EFG'.includes(stage.id));
      c.toggle('fixed', corrected.has(j) && 'EGH'.includes(stage.id));
      let label = `${stage.id}, ${where(stage, k)}: ${value}`;
      if (damaged && 'EFG'.includes(stage.id)) label += ', an error';
      if (state.erased.has(slot) && 'EFG'.includes(stage.id)) label += ', erased';
      if (corrected.has(j) && 'EGH'.includes(stage.id)) label += ', corrected';
      cell.setAttribute('aria-label', label);
    });
  }
  const errors = [...state.damage].filter(([s, v]) => v !== tx.channel[s]).length;
  document.querySelector('#stage-E .stage-note').textContent =
    `${errors} symbol error${errors === 1 ? '' : 's'}, ${state.erased.size} erased`;
  const landed = [];
  for (let j = 0; j < 63; j++) if (rx.deinterleaved[j] !== tx.codeword[j]) landed.push(j);
  document.querySelector('#stage-G .stage-note').textContent =
    landed.length ? `errors at ${landed.join(' ')}` : 'no errors';
  $('stage-I').textContent = rx.unpacked;
  $('damage-summary').textContent = `${errors} error${errors === 1 ? '' : 's'}, ${state.erased.size} erasure${state.erased.size === 1 ? '' : 's'}`;
  follow(followed);
}

function follow(j) {
  followed = j;
  for (const stage of STAGES) {
    for (const cell of rows[stage.id]) cell.classList.toggle('follow', j !== null && Number(cell.dataset.j) === j);
  }
}

// Roving focus: left and right within a row, up and down to the same symbol in the next stage.
function moveFocus(e) {
  const cell = e.target;
  if (!cell.dataset || !cell.dataset.stage) return;
  const order = STAGES.map((s) => s.id);
  const here = order.indexOf(cell.dataset.stage);
  const k = Number(cell.dataset.k);
  const row = rows[cell.dataset.stage];
  let next = null;
  if (e.key === 'ArrowRight') next = row[Math.min(k + 1, row.length - 1)];
  else if (e.key === 'ArrowLeft') next = row[Math.max(k - 1, 0)];
  else if (e.key === 'Home') next = row[0];
  else if (e.key === 'End') next = row[row.length - 1];
  else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
    const j = Number(cell.dataset.j);
    const step = e.key === 'ArrowDown' ? 1 : -1;
    for (let n = here + step; n >= 0 && n < order.length; n += step) {
      next = rows[order[n]].find((c) => Number(c.dataset.j) === j);
      if (next) break;
    }
  } else if (e.key === 'e' && cell.dataset.stage === 'E') {
    touchSlot(k, true);
  }
  if (next) {
    e.preventDefault();
    row.forEach((c) => { c.tabIndex = -1; });
    rows[next.dataset.stage].forEach((c) => { c.tabIndex = -1; });
    next.tabIndex = 0;
    next.focus();
  }
}

// A click on row E damages a symbol or restores it; with erasures chosen (or Shift, or the key
// e) it marks or clears an erasure instead.
function touchSlot(slot, erase) {
  selectedSlot = slot;
  if (erase || $('erase-mode').checked) {
    if (state.erased.has(slot)) state.erased.delete(slot);
    else if (state.erased.size < MAX_ERASURES) state.erased.add(slot);
  } else if (state.damage.has(slot)) {
    state.damage.delete(slot);
  } else {
    state.damage.set(slot, (model.tx.channel[slot] + 32) % 64);
  }
  update({ spectrum: false });
}

// The value editor of the slot last touched: any value 0..63 for it.
function showSelected() {
  const known = selectedSlot !== null;
  $('cell-slot').textContent = known ? `slot ${selectedSlot}` : 'the slot last clicked';
  $('cell-value').disabled = !known;
  $('cell-value').value = known ? model.received[selectedSlot] : '';
}

// ---------- the decoder ----------

function cellsOf(values, { zeroMuted = false, label = '' } = {}) {
  const row = document.createElement('div');
  row.className = 'cells';
  row.setAttribute('role', 'list');
  if (label) row.setAttribute('aria-label', label);
  for (const v of values) {
    const cell = document.createElement('span');
    cell.className = `cell${zeroMuted && v === 0 ? ' zero' : ''}`;
    cell.setAttribute('role', 'listitem');
    cell.style.display = 'inline-flex';
    cell.style.alignItems = 'center';
    cell.style.justifyContent = 'center';
    cell.textContent = v;
    row.append(cell);
  }
  return row;
}

function heading(text) {
  const h = document.createElement('h3');
  h.textContent = text;
  return h;
}

function table(headers, rowsOf) {
  const t = document.createElement('table');
  const head = t.createTHead().insertRow();
  for (const h of headers) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = h;
    head.append(th);
  }
  const body = t.createTBody();
  for (const r of rowsOf) {
    const tr = body.insertRow();
    for (const v of r) tr.insertCell().textContent = v;
  }
  return t;
}

const FAILURES = {
  input_out_of_range: 'a symbol, an erasure or their count is outside the code',
  repeated_erasure: 'an erasure named twice',
  root_count: 'the locator has fewer roots among the 63 positions than its degree: more errors than the code can locate',
  forney_denominator_zero: "a Forney denominator Λ'(root) is zero",
  not_a_code_word: 'the corrected word is no code word',
};

function drawDecoder() {
  const { rx } = model;
  const t = rx.trace;
  const verdict = $('verdict');
  if (rx.result >= 0) {
    verdict.className = 'verdict ok';
    verdict.textContent = rx.result === 0
      ? 'A code word as received: nothing to correct.'
      : `Decoded: ${rx.result} symbol${rx.result === 1 ? '' : 's'} corrected, at slots ${rx.corrected.join(' ')}. Text back: “${rx.unpacked.trimEnd()}”.`;
  } else {
    verdict.className = 'verdict fail';
    verdict.textContent = `Unable to recover: ${FAILURES[t.failure] || t.failure}. Text as received: “${rx.unpacked.trimEnd()}”.`;
  }
  const box = $('trace');
  box.innerHTML = '';
  const grid = document.createElement('div');
  grid.className = 'trace-grid';
  const left = document.createElement('div');
  const right = document.createElement('div');
  grid.append(left, right);
  box.append(grid);

  left.append(heading('The word in decoder order (position p holds the coefficient of x^(62−p))'),
    cellsOf(t.received, { label: 'received word, decoder order' }));
  if (t.erasures.length) {
    left.append(heading(`Erasures: ${t.erasures.map((e) => `${e.position} (slot ${e.index})`).join(', ')}`));
    if (t.erasure_locator) left.append(heading('Erasure locator, x^0 first'), cellsOf(t.erasure_locator, { label: 'erasure locator' }));
  }
  if (t.syndromes) {
    const nonzero = t.syndromes.filter((s) => s !== 0).length;
    left.append(heading(`Syndromes S3 … S53: ${nonzero} of 51 not zero`),
      cellsOf(t.syndromes, { zeroMuted: true, label: 'syndromes' }));
  }
  if (t.steps) {
    left.append(heading(`Berlekamp–Massey: ${t.steps.length} steps, the length L of the recurrence after each`));
    const bars = document.createElement('div');
    bars.className = 'steps';
    bars.setAttribute('role', 'img');
    bars.setAttribute('aria-label', `recurrence length after each step, ending at ${t.steps.at(-1).degree}`);
    const tallest = Math.max(25, ...t.steps.map((s) => s.degree));
    for (const s of t.steps) {
      const bar = document.createElement('span');
      bar.className = s.changed ? 'changed' : '';
      bar.style.height = `${(100 * Math.max(s.degree, 0.3)) / tallest}%`;
      bar.title = `r = ${s.r}: discrepancy ${s.discrepancy}, L = ${s.degree}${s.changed ? ', Λ changed' : ''}`;
      bars.append(bar);
    }
    const details = document.createElement('details');
    const summary = document.createElement('summary');
    summary.textContent = 'every step';
    details.append(summary, table(['r', 'discrepancy', 'L', 'Λ changed'],
      t.steps.map((s) => [s.r, s.discrepancy, s.degree, s.changed ? 'yes' : ''])));
    left.append(bars, details);
  }
  if (t.locator) {
    right.append(heading(`Locator Λ(x), degree ${t.locator.length - 1}, x^0 first`), cellsOf(t.locator, { label: 'locator' }));
  }
  if (t.roots) {
    right.append(heading(`Its roots: ${t.roots.length} found`),
      table(['root α^', 'position', 'slot'], t.roots.map((r) => [r.exponent, r.position, r.index])));
  }
  if (t.evaluator) right.append(heading('Evaluator Ω(x), x^0 first'), cellsOf(t.evaluator, { label: 'evaluator' }));
  if (t.corrections) {
    right.append(heading("Forney's values"),
      table(['position', 'slot', 'error', 'received', 'corrected'],
        t.corrections.map((c) => [c.position, c.index, c.error, c.before, c.after])));
  }
}

// ---------- the receiver ----------

function drawSpectrum() {
  const canvas = $('spectrum');
  const g = canvas.getContext('2d');
  const { powers, strongest } = model.spectrum;
  const w = canvas.width / 63;
  const h = canvas.height / 64;
  // Scaled to a high percentile rather than the maximum, so that one strong bin does not
  // darken the rest.
  const top = Float64Array.from(powers).sort()[Math.floor(powers.length * 0.995)];
  const image = g.createImageData(canvas.width, canvas.height);
  for (let s = 0; s < 63; s++) {
    for (let t = 0; t < 64; t++) {
      const level = Math.min(1, Math.sqrt(powers[64 * s + t] / (top || 1)));
      const shade = Math.round(255 * level);
      for (let y = Math.floor((63 - t) * h); y < Math.floor((64 - t) * h); y++) {
        for (let x = Math.floor(s * w); x < Math.floor((s + 1) * w); x++) {
          const at = 4 * (y * canvas.width + x);
          image.data[at] = shade;
          image.data[at + 1] = Math.round(shade * 0.9);
          image.data[at + 2] = Math.round(80 + shade * 0.6);
          image.data[at + 3] = 255;
        }
      }
    }
  }
  g.putImageData(image, 0, 0);
  for (let s = 0; s < 63; s++) {
    const sent = model.tx.channel[s];
    g.strokeStyle = '#ff3b3b';
    g.strokeRect(s * w + 0.5, (63 - sent) * h + 0.5, w - 1, h - 1);
    g.fillStyle = '#39d0ff';
    g.fillRect(s * w + w / 2 - 1.5, (63 - strongest[s]) * h + h / 2 - 1.5, 3, 3);
  }
  const wrong = strongest.filter((t, s) => t !== model.tx.channel[s]).length;
  canvas.setAttribute('aria-label',
    `Tone powers at ${state.snr} dB: the strongest tone is not the one sent in ${wrong} of 63 symbols`);
}

function drawSoft() {
  const r = model.soft;
  const out = $('soft-result');
  if (r.error) { out.textContent = r.error; return; }
  const wrong = model.spectrum.strongest.filter((t, s) => t !== model.tx.channel[s]).length;
  const head = `Hard decisions: ${wrong} of 63 tones wrong. ${r.decoder}: `;
  if (!r.signal) {
    out.textContent = `${head}no signal (no tone stands out); no decode.`;
  } else if (r.result >= 0) {
    out.textContent = `${head}decoded “${r.unpacked.trimEnd()}”, ${r.result} tones other than the strongest, metric ${r.metric}, after ${r.decodes} decode${r.decodes === 1 ? '' : 's'} (${model.softMs.toFixed(0)} ms).`;
  } else {
    out.textContent = `${head}not decodable; best metric ${r.metric ?? 'none'}, after ${r.decodes} decodes (${model.softMs.toFixed(0)} ms).`;
  }
}

// ---------- wiring ----------

function update({ chain = true, spectrum = true } = {}) {
  if (chain) {
    computeChain();
    drawMessage();
    drawStages();
    drawDecoder();
    showSelected();
  }
  if (spectrum) {
    computeSpectrum();
    drawSpectrum();
    computeSoft();
    drawSoft();
  }
  const href = link();
  history.replaceState(null, '', href);
  $('share-link').value = href;
}

function showState() {
  $('message-choice').value = String(state.message);
  $('message-text').value = messageText().trimEnd();
  $('snr').value = state.snr;
  $('seed').value = state.seed;
  $('impairment').value = state.impairment;
  if (![...$('decoder-choice').options].some((o) => o.value === state.decoder)) {
    $('decoder-choice').add(new Option(state.decoder, state.decoder));
  }
  $('decoder-choice').value = state.decoder;
}

// Seeded, so that a link with the same seed gives the same random errors.
function randomSource(seed) {
  let a = (seed >>> 0) ^ 0x9e3779b9;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, Math.trunc(Number(v) || 0)));

function wire() {
  const choice = $('message-choice');
  MESSAGES.forEach((text, i) => choice.add(new Option(`${i + 1}: ${text.trimEnd()}`, String(i + 1))));
  choice.add(new Option('typed text', '0'));
  choice.addEventListener('change', () => {
    state.message = Number(choice.value);
    if (!state.message) state.text = $('message-text').value;
    showState();
    update();
  });
  $('message-text').addEventListener('input', (e) => {
    state.message = 0;
    state.text = e.target.value.slice(0, 22);
    $('message-choice').value = '0';
    update();
  });
  $('apply-last').addEventListener('click', () => {
    const n = clamp($('last-count').value, 0, 63);
    state.damage = new Map();
    state.erased = new Set();
    for (let i = 0; i < n; i++) state.damage.set(62 - i, 0);
    update({ spectrum: false });
  });
  $('apply-random').addEventListener('click', () => {
    const n = clamp($('random-count').value, 0, 63);
    const next = randomSource(state.seed);
    const slots = [...Array(63).keys()];
    for (let i = 62; i > 0; i--) {
      const k = Math.floor(next() * (i + 1));
      [slots[i], slots[k]] = [slots[k], slots[i]];
    }
    state.damage = new Map();
    state.erased = new Set();
    for (const s of slots.slice(0, n)) {
      state.damage.set(s, (model.tx.channel[s] + 1 + Math.floor(next() * 63)) % 64);
    }
    update({ spectrum: false });
  });
  $('apply-burst').addEventListener('click', () => {
    const start = clamp($('burst-start').value, 0, 62);
    const length = clamp($('burst-length').value, 1, 63 - start);
    state.damage = new Map();
    state.erased = new Set();
    for (let s = start; s < start + length; s++) state.damage.set(s, (model.tx.channel[s] + 21) % 64);
    update({ spectrum: false });
  });
  $('cell-value').addEventListener('change', (e) => {
    if (selectedSlot === null) return;
    const value = clamp(e.target.value, 0, 63);
    if (value === model.tx.channel[selectedSlot]) state.damage.delete(selectedSlot);
    else state.damage.set(selectedSlot, value);
    update({ spectrum: false });
  });
  $('clear-errors').addEventListener('click', () => {
    state.damage = new Map();
    state.erased = new Set();
    update({ spectrum: false });
  });
  const receiverInput = () => {
    state.snr = Math.min(10, Math.max(-35, Number($('snr').value) || 0));
    state.seed = clamp($('seed').value, 0, 4294967295);
    state.impairment = $('impairment').value;
    state.decoder = $('decoder-choice').value;
    update({ chain: false });
  };
  for (const id of ['snr', 'seed', 'impairment', 'decoder-choice']) $(id).addEventListener('change', receiverInput);
  $('decode-spectrum').addEventListener('click', receiverInput);
  $('copy-link').addEventListener('click', () => {
    $('share-link').select();
    navigator.clipboard?.writeText($('share-link').value).catch(() => {});
  });
  window.addEventListener('hashchange', () => {
    if (location.href === $('share-link').value) return;
    readLink();
    showState();
    update();
  });
}

readLink();
buildStages();
wire();
showState();
update({ spectrum: false });
// From the start of the navigation, as a reader waits for it.
const firstPicture = performance.now();
// The receiver's picture and its soft decode follow once the chain is on screen.
requestAnimationFrame(() => {
  update({ chain: false });
  // For the browser tests: the page's state, its results and how long they took.
  window.jt65page = {
    ready: true,
    firstPicture,
    model,
    // Sets the state as a link would and returns the results the page shows.
    show(hash) {
      history.replaceState(null, '', `#${hash}`);
      readLink();
      showState();
      update();
      return JSON.parse(JSON.stringify({ tx: model.tx, rx: model.rx, soft: model.soft, softMs: model.softMs, powers: Array.from(model.spectrum.powers) }));
    },
  };
});
