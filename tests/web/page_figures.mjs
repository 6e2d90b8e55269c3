// The page's figures: its size on the wire, the time from loading it to its first drawn frame
// in Debian's headless Chromium, and an input's time from its key to the frame that shows it.
//   node page_figures.mjs [PAGE FOLDER]      (default ../../build-web/page; scripts/web.sh
//                                             --build-only builds it)
// Times are medians (and 90th percentiles) over repeated runs on this machine; a frame waits
// for the browser's next display refresh, which the headless browser runs at 60 Hz.
import { readFileSync, readdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';


import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const folder = resolve(process.argv[2] || new URL('../../build-web/page', import.meta.url).pathname);
const kLoads = 10;
const kPresses = 40;

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}
const ms = (value) => `${value.toFixed(1)} ms`;
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

async function settle(page) {
  await page.waitForFunction(
      () => window.tanvorellPage && window.tanvorellPage.idle &&
            window.tanvorellPage.taken === window.tanvorellPage.queued,
      { timeout: 15000, polling: 5 });
}

// The time from a key's event to the frame that shows its effect, for each press.
async function keyToFrame(page, key, count) {
  const times = [];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press(key);
    await page.waitForFunction(() => window.tanvorellPage.inputFrameAt > 0, { polling: 5 });
    times.push(await page.evaluate(() => window.tanvorellPage.inputFrameAt - window.tanvorellPage.inputAt));
    await settle(page);
  }
  return times;
}

// The hint puts the cursor on a correct point; the action key's stone shows before the
// trainer's deliberate wait for the answer, and the takeback key takes both back.
async function playAndTakeBack(page, count) {
  const action = [];
  const takeback = [];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press('*');
    await settle(page);
    action.push(...(await keyToFrame(page, 'Enter', 1)));
    takeback.push(...(await keyToFrame(page, 'Escape', 1)));
  }
  return [['action key (the stone, before the wait)', action], ['takeback key', takeback]];
}

const files = readdirSync(folder).filter((name) => /\.(html|js|wasm)$/.test(name)).sort();
let raw = 0;
let packed = 0;
console.log('The page on the wire:');
for (const name of files) {
  const bytes = readFileSync(join(folder, name));
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gzipped;
  console.log(`  ${name.padEnd(16)} ${kib(bytes.length).padStart(10)}  gzip ${kib(gzipped).padStart(9)}`);
}
console.log(`  ${'all'.padEnd(16)} ${kib(raw).padStart(10)}  gzip ${kib(packed).padStart(9)}`);

const { server, address } = await serveFolder(folder);
const browser = await launchBrowser();
try {
  const loads = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.goto(address + '?lang=en');
    await page.waitForFunction(() => window.tanvorellPage && window.tanvorellPage.firstFrameAt > 0,
                               { polling: 5 });
    loads.push(await page.evaluate(() => window.tanvorellPage.firstFrameAt));
    await context.close();
  }
  console.log(`Load to the first drawn frame (${kLoads} loads from 127.0.0.1, no cache): ` +
              `median ${ms(percentile(loads, 0.5))}, 90% ${ms(percentile(loads, 0.9))}`);

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(address + '?lang=en');
  await settle(page);
  const lines = [
    ['cursor key (right, left)', await keyToFrame(page, 'ArrowRight', kPresses / 2)
         .then(async (right) => right.concat(await keyToFrame(page, 'ArrowLeft', kPresses / 2)))],
    ...(await playAndTakeBack(page, kPresses / 2)),
  ];
  console.log('An input from its key to the frame that shows it:');
  for (const [what, times] of lines) {
    console.log(`  ${what.padEnd(40)} median ${ms(percentile(times, 0.5))}, 90% ${ms(percentile(times, 0.9))}`);
  }
  await context.close();
} finally {
  await browser.close();
  server.close();
}
