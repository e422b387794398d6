// The page in headless Chromium: the demo's error runs, clicks on cells, the keyboard alone,
// the link, the accessibility check, and the page's results against jt65lab's on seeded inputs.
//
//   JT65_WEB_DIR   the built page (default build-web)
//   JT65LAB        the lab to compare with (default build/bin/jt65lab)
//   JT65_WEB_ARTIFACTS  where the screenshot and the measured times go (default DIR/test-artifacts)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const top = resolve(here, '../..');
const pageDir = resolve(top, process.env.JT65_WEB_DIR || 'build-web');
const lab = resolve(top, process.env.JT65LAB || 'build/bin/jt65lab');
const artifacts = resolve(process.env.JT65_WEB_ARTIFACTS || join(pageDir, 'test-artifacts'));
const axePath = join(here, '../node_modules/axe-core/axe.min.js');

const MESSAGES = [
  'Q5ZKV QX2VM JO40', 'CQ 0Q8ZXW PM95', '0Q8ZXW QX2VM JO40', 'QX2VM 0Q8ZXW -08',
  '0Q8ZXW QX2VM RO', 'RRR', '73', 'QRZ 0Q8ZXW PM95', 'CQ 0Q8ZXW/4 BP30',
];

let server;
let browser;
let base;
const consoleErrors = [];
const measured = {};

async function open(hash = '') {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') consoleErrors.push(`${m.type()}: ${m.text()}`); });
  page.on('pageerror', (e) => consoleErrors.push(`page error: ${e.message}`));
  await page.goto(`${base}${hash ? `#${hash}` : ''}`);
  await page.waitForFunction(() => window.jt65page?.ready, null, { timeout: 30000 });
  return page;
}

function runLab(args, input) {
  const r = spawnSync(lab, args, { input, encoding: 'utf8', maxBuffer: 1 << 24 });
  assert.ok(r.status === 0 || r.status === 1, `jt65lab ${args.join(' ')}: status ${r.status}: ${r.stderr}`);
  return r.stdout;
}

// The channel symbols of a message, as the lab sends them.
function labChannel(text) {
  return JSON.parse(runLab(['encode', '--json', '--', ...text.split(' ')])).channel;
}

before(async () => {
  server = await serve(pageDir);
  base = `http://localhost:${server.address().port}/`;
  // playwright starts the browser on a fresh profile of its own every time.
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
  });
  mkdirSync(artifacts, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
  writeFileSync(join(artifacts, 'measurements.json'), `${JSON.stringify(measured, null, 2)}\n`);
  console.log('measured:', JSON.stringify(measured));
});

test('the last N symbols overwritten with 0: verdict and text as the code allows', async () => {
  const page = await open();
  // The overwritten symbols that already held 0 are no error: the decoder corrects the others
  // while they are at most 25, and the word is lost beyond.
  for (const [number, n] of [[2, 25], [2, 26], [2, 28], [1, 25], [1, 26]]) {
    const text = MESSAGES[number - 1];
    const channel = labChannel(text);
    const errors = channel.slice(63 - n).filter((v) => v !== 0).length;
    await page.selectOption('#message-choice', String(number));
    await page.fill('#last-count', String(n));
    await page.click('#apply-last');
    const verdict = await page.textContent('#verdict');
    const back = (await page.textContent('#stage-I')).trimEnd();
    const what = `message ${number}, last ${n} (${errors} errors): ${verdict}`;
    if (errors <= 25) {
      assert.match(verdict, new RegExp(`^Decoded: ${errors} symbols corrected`), what);
      assert.equal(back.replace(/ +/g, ' '), text, what);
    } else {
      assert.match(verdict, /^Unable to recover: the locator has fewer roots/, what);
      assert.notEqual(back.replace(/ +/g, ' '), text, what);
    }
  }
  await page.close();
});

test('typed text: its fields, and what the receiver will not get back, as the lab notes it', async () => {
  const page = await open();
  for (const text of ['hello @world', 'CQ K1ABC FN42 EXTRA', 'K1ABC W9XYZ EN37']) {
    await page.fill('#message-text', text);
    const r = spawnSync(lab, ['encode', '--json', '--', ...text.split(' ')], { encoding: 'utf8' });
    const sent = JSON.parse(r.stdout);
    const note = r.stderr.replace(/^jt65lab: note: /, '').trim();
    assert.equal(await page.inputValue('#message-choice'), '0', text);
    const fields = await page.textContent('#message-word .fields');
    for (const name of ['nc1', 'nc2', 'ng']) assert.ok(fields.includes(String(sent[name])), `${text}: ${name}`);
    const loss = await page.textContent('#loss-note');
    if (note) assert.equal(loss, `What the receiver will not get back: ${note}.`, text);
    else assert.equal(loss, '', text);
  }
  await page.close();
});

test('three clicked cells come back as the corrected positions, marked in the word', async () => {
  const page = await open('m=3');
  const slots = [5, 30, 61];
  for (const s of slots) await page.click(`button[data-stage="E"][data-k="${s}"]`);
  assert.match(await page.textContent('#verdict'), /^Decoded: 3 symbols corrected, at slots 5 30 61\./);
  // Slot s carries code word index 7 (s mod 9) + s div 9.
  const indices = slots.map((s) => 7 * (s % 9) + Math.floor(s / 9));
  assert.deepEqual(indices, [35, 24, 55]);
  const fixed = await page.$$eval('.cell.fixed', (cells) => cells.map((c) => `${c.dataset.stage}${c.dataset.k}`));
  assert.deepEqual(fixed.sort(), ['E30', 'E5', 'E61', 'G24', 'G35', 'G55', 'H4'].sort());
  const landed = await page.$$eval('#stage-rows .cell.landed', (cells) => cells.map((c) => Number(c.dataset.k)));
  assert.deepEqual(landed, [24, 35, 55]);
  // A second click restores the symbol.
  await page.click('button[data-stage="E"][data-k="30"]');
  assert.match(await page.textContent('#verdict'), /^Decoded: 2 symbols corrected, at slots 5 61\./);
  // Any value for the slot last clicked: the sent one restores it, another damages it.
  await page.click('button[data-stage="E"][data-k="30"]');
  const sent = await page.textContent('button[data-stage="D"][data-k="30"]');
  const other = String((Number(sent) + 1) % 64);
  await page.fill('#cell-value', other);
  await page.press('#cell-value', 'Enter');
  assert.equal(await page.textContent('button[data-stage="E"][data-k="30"]'), other);
  assert.match(await page.textContent('#verdict'), /^Decoded: 3 symbols corrected, at slots 5 30 61\./);
  await page.fill('#cell-value', sent);
  await page.press('#cell-value', 'Enter');
  assert.match(await page.textContent('#verdict'), /^Decoded: 2 symbols corrected, at slots 5 61\./);
  await page.close();
});

test('erasures and errors together up to 2e + f = 51', async () => {
  // 10 errors and 31 erasures; one error more is beyond the code.
  const errors = Array.from({ length: 11 }, (_, i) => `${i}:${(i * 7 + 1) % 64}`);
  const erased = Array.from({ length: 31 }, (_, i) => 20 + i);
  const page = await open(`m=1&d=${errors.slice(0, 10).join(',')}&x=${erased.join(',')}`);
  const channel = labChannel(MESSAGES[0]);
  const real = errors.slice(0, 10).filter((e) => Number(e.split(':')[1]) !== channel[Number(e.split(':')[0])]).length;
  const rx = await page.evaluate(() => window.jt65page.model.rx);
  assert.ok(rx.result >= real, `${rx.result}`);
  assert.equal(rx.unpacked.trimEnd().replace(/ +/g, ' '), 'Q5ZKV QX2VM JO40');
  await page.evaluate((hash) => window.jt65page.show(hash), `m=1&d=${errors.join(',')}&x=${erased.join(',')}`);
  assert.match(await page.textContent('#verdict'), /^Unable to recover/);
  await page.close();
});

test('the keyboard alone damages a symbol and follows it across the stages', async () => {
  const page = await open('m=2');
  // Tab from the top of the page reaches row E's cell like any other control.
  let reached = false;
  for (let i = 0; i < 60 && !reached; i++) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement?.dataset?.stage === 'E');
  }
  assert.ok(reached, 'row E is reachable with Tab');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  assert.match(await page.textContent('#verdict'), /^Decoded: 1 symbol corrected, at slots 2\./);
  // Slot 2 holds code word index 14: it is followed in B and G, and up to the block of C.
  const followedB = await page.$$eval('.cell.follow', (cells) => cells.map((c) => `${c.dataset.stage}${c.dataset.k}`));
  assert.deepEqual(followedB.sort(), ['B14', 'C2', 'D2', 'E2', 'F2', 'G14'].sort());
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.evaluate(() => `${document.activeElement.dataset.stage}${document.activeElement.dataset.k}`), 'D2');
  await page.keyboard.press('e');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('e');
  assert.match(await page.textContent('#damage-summary'), /1 error, 1 erasure/);
  await page.close();
});

test('a link hands on the message, the errors, the SNR and the seed', async () => {
  const page = await open();
  await page.selectOption('#message-choice', '8');
  await page.fill('#random-count', '17');
  await page.click('#apply-random');
  await page.fill('#snr', '-22.5');
  await page.fill('#seed', '77');
  await page.selectOption('#impairment', 'fading');
  await page.click('#decode-spectrum');
  const link = await page.inputValue('#share-link');
  const shown = async (p) => p.evaluate(() => ({
    verdict: document.getElementById('verdict').textContent,
    received: [...document.querySelectorAll('button[data-stage="E"]')].map((c) => c.textContent).join(' '),
    soft: document.getElementById('soft-result').textContent.replace(/\(\d+ ms\)/, ''),
  }));
  const before = await shown(page);
  const other = await browser.newPage();
  await other.goto(link);
  await other.waitForFunction(() => window.jt65page?.ready);
  assert.deepEqual(await shown(other), before);
  await other.close();
  await page.close();
});

// A seeded stream of the test's own, so that the 50 inputs are the same on every run.
function stream(seed) {
  let state = BigInt(seed);
  return (n) => {
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    return Number((state >> 33n) % BigInt(n));
  };
}

const FREE_TEXTS = ['HELLO WORLD', 'TNX 73 GL', 'K1ABC W9XYZ EN37', 'G4ABC K1JT R-15', 'CQ DX K1ABC'];
const IMPAIRED = [
  ['none', []], ['fading', ['--fading', 'rayleigh']], ['offset', ['--offset', '0.5']],
  ['carrier', ['--carrier', '20']], ['spread', ['--noise-spread', '3']],
];

test("the page's results are jt65lab's on 50 seeded inputs", async () => {
  const page = await open();
  const next = stream(2026);
  for (let i = 0; i < 50; i++) {
    const number = next(10);
    const text = number < 9 ? MESSAGES[number] : FREE_TEXTS[next(FREE_TEXTS.length)];
    const damage = new Map();
    for (let e = next(34); e > 0; e--) damage.set(next(63), next(64));
    const erased = new Set();
    if (next(3) === 0) for (let e = next(16); e > 0; e--) erased.add(next(63));
    const snr = -27 + next(15) / 2;
    const seed = next(1000000);
    const [impairment, labFlags] = IMPAIRED[next(8) < 4 ? 0 : next(IMPAIRED.length)];
    const decoder = ['soft:1000', 'hard', 'sweep', 'soft:300:2'][next(4)];
    const hash = new URLSearchParams({
      ...(number < 9 ? { m: number + 1 } : { t: text }),
      d: [...damage].map(([s, v]) => `${s}:${v}`).join(','),
      x: [...erased].join(','),
      snr, seed, imp: impairment, dec: decoder,
    });
    const got = await page.evaluate((h) => window.jt65page.show(h), hash.toString());
    const what = `input ${i}: ${hash}`;

    const sent = JSON.parse(runLab(['encode', '--json', '--', ...text.split(' ')]));
    // The page packs a test message as the demo holds it, padded with blanks; the lab, the
    // words joined. Both pack the same padded text, so only the echo of the message differs.
    got.tx.message = got.tx.message.trimEnd();
    for (const key of Object.keys(sent)) assert.deepEqual(got.tx[key], sent[key], `${what}: encode ${key}`);

    const received = sent.channel.slice();
    for (const [s, v] of damage) received[s] = v;
    const eraseArgs = erased.size ? ['--erase', [...erased].sort((a, b) => a - b).join(',')] : [];
    const decoded = JSON.parse(runLab(['decode', '--json', '--trace', ...eraseArgs, ...received.map(String)]));
    for (const key of Object.keys(decoded)) assert.deepEqual(got.rx[key], decoded[key], `${what}: decode ${key}`);

    const spectrum = runLab(['encode', '--spectrum', '--snr', String(snr), '--seed', String(seed), ...labFlags, '--', ...text.split(' ')]);
    const powers = spectrum.trim().split(/\s+/).map(Number);
    assert.equal(powers.length, 63 * 64, what);
    assert.ok(powers.every((p, k) => p === got.powers[k]), `${what}: spectrum`);

    const soft = JSON.parse(runLab(['decode', '--spectrum', '--json', '--decoder', decoder, '--seed', String(seed)], spectrum));
    for (const key of Object.keys(soft)) {
      const mine = key === 'metric' && got.soft.metric !== null ? Number(got.soft.metric) : got.soft[key];
      assert.deepEqual(mine, soft[key], `${what}: soft ${key}`);
    }
  }
  await page.close();
});

test('goals measured, not asserted: size, first picture, a soft:1000 decode at -24 dB', async () => {
  const firsts = [];
  for (let i = 0; i < 3; i++) {
    const page = await open(`m=${i + 1}`);
    firsts.push(await page.evaluate(() => window.jt65page.firstPicture));
    await page.close();
  }
  const page = await open();
  const decodes = [];
  for (let seed = 1; seed <= 10; seed++) {
    const got = await page.evaluate((h) => window.jt65page.show(h), `m=2&snr=-24&seed=${seed}&dec=soft:1000`);
    decodes.push({ seed, ms: Math.round(got.softMs), decodes: got.soft.decodes, result: got.soft.result });
  }
  measured.first_picture_ms = firsts.map(Math.round);
  // What a reader downloads, each file compressed as a server would (gzip -9).
  measured.compressed_bytes = Object.fromEntries(readdirSync(pageDir)
    .filter((f) => /\.(html|css|js|wasm)$/.test(f))
    .map((f) => [f, gzipSync(readFileSync(join(pageDir, f)), { level: 9 }).length]));
  measured.compressed_total_bytes = Object.values(measured.compressed_bytes).reduce((a, b) => a + b, 0);
  measured.soft_1000_at_minus_24_db = decodes;
  measured.soft_1000_slowest_ms = Math.max(...decodes.map((d) => d.ms));
  // The whole budget: a word too weak to decode spends all 1000.
  const spent = [];
  for (let seed = 1; seed <= 3; seed++) {
    const got = await page.evaluate((h) => window.jt65page.show(h), `m=2&snr=-30&seed=${seed}&dec=soft:1000`);
    spent.push({ seed, ms: Math.round(got.softMs), decodes: got.soft.decodes, result: got.soft.result });
  }
  measured.soft_1000_at_minus_30_db = spent;
  await page.close();
});

test('the accessibility check finds no serious violation; a screenshot is kept', async () => {
  const page = await open('m=2&d=3:0,40:7,58:0&x=12');
  await page.hover('button[data-stage="E"][data-k="40"]');
  await page.screenshot({ path: join(artifacts, 'page.png'), fullPage: true });
  await page.addScriptTag({ path: axePath });
  const results = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  const serious = results.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
  assert.deepEqual(serious.map((v) => `${v.id}: ${v.help} (${v.nodes.length})`), []);
  await page.close();
});

test('no error or warning in the browser console', () => {
  assert.deepEqual(consoleErrors, []);
});
