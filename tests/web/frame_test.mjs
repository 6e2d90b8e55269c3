// The frame around the page's screen, in the engine browser.mjs starts (Chromium unless
// TANVORELL_ENGINE names another): problem 1's number, name and goal as text, the SGF's comment
// after a wrong first move, the solved mark that Success sets and a reload keeps, the texts in
// the trainer's language, and the list's problem 4 reached through the trainer's own Select
// problem.
//   TANVORELL_PAGE=build-web/page node --test frame_test.mjs
// What the page must show comes from problems/collection/01-*.sgf itself.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { startEngine } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const root = new URL('../../', import.meta.url).pathname;
const pageFolder = resolve(process.env.TANVORELL_PAGE || root + 'build-web/page');
const collection = root + 'problems/collection';
const kSettleTimeout = 15000;
const kMaxSolvingMoves = 30;

// An SGF game tree as nodes { props: { ID: [values] }, children: [] }; the first tree only.
function parseSgf(text) {
  let at = text.indexOf('(');
  const parseTree = () => {
    at += 1;  // '('
    const nodes = [];
    for (;;) {
      while (/\s/.test(text[at])) at += 1;
      if (text[at] === ';') {
        at += 1;
        const node = { props: {}, children: [] };
        for (;;) {
          while (/\s/.test(text[at])) at += 1;
          const id = /^[A-Z]+/.exec(text.slice(at));
          if (!id) break;
          at += id[0].length;
          const values = [];
          for (;;) {
            while (/\s/.test(text[at])) at += 1;
            if (text[at] !== '[') break;
            let value = '';
            for (at += 1; text[at] !== ']'; at += 1) {
              if (text[at] === '\\') at += 1;
              value += text[at];
            }
            at += 1;
            values.push(value);
          }
          node.props[id[0]] = values;
        }
        if (nodes.length > 0) nodes[nodes.length - 1].children.push(node);
        nodes.push(node);
      } else if (text[at] === '(') {
        nodes[nodes.length - 1].children.push(parseTree());
      } else {
        at += 1;  // ')'
        return nodes[0];
      }
    }
  };
  return parseTree();
}

const firstFile = readdirSync(collection).filter((name) => name.endsWith('.sgf')).sort()[0];
const problem1 = parseSgf(readFileSync(`${collection}/${firstFile}`, 'utf8'));
const name1 = problem1.props.GN[0];
const goal1 = problem1.props.C[0];
// A wrong first move whose line ends at the trainer's answer: its point and that answer's
// comment, which the frame must show.
const wrongLine = problem1.children
    .filter((move) => move.children.length === 1 && move.children[0].children.length === 0)
    .map((move) => ({ point: move.props.B[0], comment: (move.children[0].props.C || [''])[0] }))
    .find((line) => /^wrong/i.test(line.comment));

let server;
let address;
let browser;

async function settle(page) {
  await page.waitFor(
      () => {
        const state = window.tanvorellPage;
        return state !== undefined && state.idle && state.taken === state.queued;
      },
      { timeout: kSettleTimeout, polling: 10 });
}

async function state(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._tanvorell_state_json())));
}

const text = (page, selector) =>
  page.evaluate((chosen) => document.querySelector(chosen)?.textContent ?? '', selector);

async function open(context) {
  const page = await context.newPage({ width: 1280, height: 800 });
  await page.goto(address + '?lang=en');
  await settle(page);
  return page;
}

// The cursor moved onto an SGF point ('ba': column 2, row 1) and the action key pressed there.
async function playAt(page, point) {
  const column = point.charCodeAt(0) - 96;
  const row = point.charCodeAt(1) - 96;
  const { cursor } = await state(page);
  const steps = [[column - cursor[0], 'ArrowRight', 'ArrowLeft'], [row - cursor[1], 'ArrowDown', 'ArrowUp']];
  for (const [delta, forward, backward] of steps) {
    for (let i = 0; i < Math.abs(delta); ++i) {
      await page.press(delta > 0 ? forward : backward);
      await settle(page);
    }
  }
  await page.press('Enter');
  await settle(page);
}

// The centre of the list's button for problem n, in the page's CSS pixels.
async function listButton(page, n) {
  return page.evaluate((number) => {
    const box = document.querySelector(`#frame-list button[data-problem="${number}"]`)
        .getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  }, n);
}

const solvedMark = (page, n) =>
  text(page, `#frame-list button[data-problem="${n}"] .frame-mark`);

before(async () => {
  ({ server, address } = await serveFolder(pageFolder));
  browser = await startEngine();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

describe('the frame around the page', () => {
  it('tells problem 1, the reason of a wrong move, and what is solved', async () => {
    assert.ok(wrongLine, `${firstFile} has a wrong first move answered by a commented wrong end`);
    const context = await browser.newContext();
    const page = await open(context);

    const line = await text(page, '#frame-problem');
    assert.ok(line.startsWith('1 / 15'), `the problem line starts with its number: '${line}'`);
    assert.ok(line.includes(name1), `the problem line names '${name1}': '${line}'`);
    assert.ok(line.includes(goal1), `the problem line gives the goal '${goal1}': '${line}'`);
    assert.equal(await text(page, '#frame-turn'), 'Black to play');
    assert.equal(await page.evaluate(() => document.getElementById('frame-outcome').getAttribute('aria-live')),
                 'polite', 'the outcome is announced');
    assert.match(await page.evaluate(() => document.getElementById('device').getAttribute('aria-label')),
                 /1 \/ 15/, "the screen's label names the problem");

    await playAt(page, wrongLine.point);
    const outcome = await text(page, '#frame-outcome');
    assert.ok(outcome.includes(wrongLine.comment),
              `after ${wrongLine.point} the frame gives '${wrongLine.comment}': '${outcome}'`);
    assert.equal(await page.evaluate(() => document.getElementById('frame-outcome').dataset.outcome),
                 'failure');
    // The reason stays while the cursor moves, and goes with the takeback.
    await page.press('ArrowDown');
    await settle(page);
    assert.ok((await text(page, '#frame-outcome')).includes(wrongLine.comment));
    await page.press('Escape');
    await settle(page);
    assert.equal(await text(page, '#frame-outcome'), '');

    assert.equal(await solvedMark(page, 1), '', 'problem 1 is not solved yet');
    for (let move = 0; move < kMaxSolvingMoves && !(await state(page)).solved; ++move) {
      for (const key of ['*', 'Enter']) {
        await page.press(key);
        await settle(page);
      }
      // After Good, any key plays the next variation.
      if ((await state(page)).nextVariationPending) {
        await page.press('ArrowDown');
        await settle(page);
      }
    }
    assert.ok((await state(page)).solved, 'problem 1 solved by the hints');
    assert.match(await text(page, '#frame-outcome'), /^Success! .* problem 2;/);
    assert.equal(await solvedMark(page, 1), '✓', 'Success marks problem 1 solved');
    assert.ok((await text(page, '#frame-problem')).startsWith('1 / 15 ✓'));

    await page.reload();
    await settle(page);
    assert.equal(await solvedMark(page, 1), '✓', 'the mark is there after a reload');
    assert.equal(await solvedMark(page, 2), '');
    await context.close();
  });

  it("speaks the trainer's language", async () => {
    const context = await browser.newContext();
    const page = await context.newPage({ width: 390, height: 844 });
    await page.goto(address + '?lang=zh');
    await settle(page);
    const line = await text(page, '#frame-problem');
    assert.ok(line.startsWith('1 / 15'), line);
    if (goal1 === 'Black to kill') assert.ok(line.includes('黑先杀'), line);
    if (goal1 === 'Black to live') assert.ok(line.includes('黑先活'), line);
    assert.equal(await text(page, '#frame-turn'), '黑方落子');
    await context.close();
  });

  it("goes to the problem chosen in the list through the trainer's Select problem", async () => {
    const context = await browser.newContext();
    const page = await open(context);
    assert.equal((await state(page)).currentProblem, 1);
    const { x, y } = await listButton(page, 4);
    await page.click(x, y);
    await settle(page);
    const after = await state(page);
    assert.equal(after.currentProblem, 4, 'the trainer is on problem 4');
    assert.ok((await text(page, '#frame-problem')).startsWith('4 / 15'));
    assert.equal(await page.evaluate(
        () => document.querySelector('#frame-list button[aria-current="true"]').dataset.problem), '4');
    // The keys go on to the phone: the hint key works at once.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'device');
    await context.close();
  });
});
