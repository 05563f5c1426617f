// The page's memory over thousands of menu openings and loupe drags, in Debian's Chromium: the
// browser's own figures (JavaScript heap in use after a full collection, DOM nodes, event
// listeners) after each round. A round opens and closes the picture's menu and Memo1's menu 1000
// times each, from the mouse and from the keyboard, toggles the points and the grid over the
// drawing 1000 times each through the picture's menu, with a pass between, and drags the loupe
// 1000 times across the drawing area, 10 moves a drag. Flat figures from round to round: nothing
// is kept per opening.
//   node bench/page_memory.mjs [WEB_DIR] [ROUNDS]      (WEB_DIR: build/web, ROUNDS: 5)
import { join } from 'node:path';
import { launch, serve } from '../tests/web/harness.mjs';

const web = process.argv[2] ?? 'build/web';
const Rounds = Number(process.argv[3] ?? 5);
const PerRound = 1000;

const browser = await launch();
const server = await serve(join(web, 'tvarolab'));
const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
await page.goto(`${server.url}index.html`);
await page.waitForSelector('html[data-state="ready"]');
const cdp = await page.context().newCDPSession(page);
await cdp.send('Performance.enable');

async function figures() {
    await cdp.send('HeapProfiler.collectGarbage');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const metric = (name) => metrics.find((m) => m.name === name)?.value ?? NaN;
    return { heap: metric('JSHeapUsedSize'), nodes: metric('Nodes'), listeners: metric('JSEventListeners') };
}

// One round, in the page: the events a browser sends for each opening and each drag.
function round(count) {
    const image = document.getElementById('Image1');
    const memo = document.getElementById('Memo1');
    const slider = document.getElementById('TrackBar2');
    const box = image.getBoundingClientRect();
    const key = (target, key, extra = {}) =>
        target.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...extra }));
    for (let i = 0; i < count; ++i) {
        const x = box.left + (i % 150) * box.width / 150, y = box.top + (i % 425) * box.height / 425;
        image.dispatchEvent(new MouseEvent('contextmenu', { clientX: x, clientY: y, button: 2, bubbles: true, cancelable: true }));
        key(document.activeElement, 'ArrowDown');
        key(document.activeElement, 'Escape');
        for (const moves of [['ArrowDown', 'ArrowDown'], ['End']]) { // the points, the grid
            image.dispatchEvent(new MouseEvent('contextmenu', { clientX: x, clientY: y, button: 2, bubbles: true, cancelable: true }));
            for (const move of moves)
                key(document.activeElement, move);
            key(document.activeElement, 'Enter');
        }
        slider.value = String(i % 150);
        slider.dispatchEvent(new Event('input', { bubbles: true }));
        memo.focus();
        key(memo, 'F10', { shiftKey: true });
        key(document.activeElement, 'End');
        key(document.activeElement, 'Escape');
        const pointer = { pointerId: 1, pointerType: 'mouse', button: 0, buttons: 1, bubbles: true, cancelable: true };
        image.dispatchEvent(new PointerEvent('pointerdown', { ...pointer, clientX: x, clientY: y }));
        for (let step = 1; step <= 10; ++step)
            image.dispatchEvent(new PointerEvent('pointermove', { ...pointer, clientX: x + step, clientY: y + step }));
        image.dispatchEvent(new PointerEvent('pointerup', { ...pointer, buttons: 0, clientX: x + 10, clientY: y + 10 }));
    }
}

const rows = [['after start-up', await figures()]];
for (let r = 1; r <= Rounds; ++r) {
    await page.evaluate(round, PerRound);
    rows.push([`after ${r * PerRound} of each`, await figures()]);
}
const errors = await page.evaluate(() => document.querySelectorAll('.menu:not([hidden])').length);
for (const [what, { heap, nodes, listeners }] of rows)
    console.log(`${what.padEnd(22)} heap ${(heap / 1024).toFixed(0).padStart(6)} KiB  nodes ${String(nodes).padStart(5)}  listeners ${listeners}`);
const first = rows[1][1], last = rows.at(-1)[1];
console.log(`growth from round 1 to ${Rounds}: heap ${((last.heap - first.heap) / 1024).toFixed(1)} KiB, ` +
            `nodes ${last.nodes - first.nodes}, listeners ${last.listeners - first.listeners}; menus left open: ${errors}`);
await browser.close();
await server.close();
