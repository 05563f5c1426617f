// The page in Debian's Chromium: the time from navigation to the end of set-up (data-state), for
// the folder build served from 127.0.0.1 and for the single file from disk, against the same
// browser loading an empty page with one canvas; then one slider step through the page (the
// `input` event until the canvas and Memo1 hold the pass's result, and until the next frame is
// drawn), median and 95th percentile; and the single file's size.
//   node bench/page.mjs [WEB_DIR]      (WEB_DIR: build/web)
import { statSync, writeFileSync, mkdtempSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { pathToFileURL } from 'node:url';
import { launch, serve } from '../tests/web/harness.mjs';

const web = process.argv[2] ?? 'build/web';
const Starts = 21, Steps = 400;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

const empty = mkdtempSync(join(tmpdir(), 'tvarolab-empty-'));
writeFileSync(join(empty, 'index.html'),
    '<!DOCTYPE html><html><head><meta charset="utf-8"><title>empty</title></head>' +
    '<body><canvas width="150" height="425"></canvas></body></html>');

const browser = await launch();
const server = await serve(join(web, 'tvarolab'));
const emptyServer = await serve(empty);

async function startTimes(url, ready) {
    const times = [];
    for (let i = 0; i < Starts; ++i) {
        const context = await browser.newContext(); // nothing cached from the run before
        const page = await context.newPage();
        await page.goto(url);
        times.push(await page.evaluate(ready));
        await context.close();
    }
    return median(times);
}
const setUp = async () => {
    await new Promise((resolve) => {
        const check = () => (document.documentElement.dataset.state ? resolve() : setTimeout(check, 5));
        check();
    });
    return performance.getEntriesByName('tvarolab-set-up')[0].startTime;
};
const loaded = async () => {
    await new Promise((resolve) => (document.readyState === 'complete' ? resolve() : addEventListener('load', resolve)));
    return performance.getEntriesByType('navigation')[0].loadEventEnd;
};

const folder = await startTimes(server.url + 'index.html', setUp);
const single = await startTimes(pathToFileURL(join(web, 'tvarolab.html')).href, setUp);
const blank = await startTimes(emptyServer.url + 'index.html', loaded);
console.log(`start-up to the end of set-up, median of ${Starts}: folder ${folder.toFixed(1)} ms, ` +
    `single file ${single.toFixed(1)} ms; an empty page with one canvas ${blank.toFixed(1)} ms ` +
    `(ratios ${(folder / blank).toFixed(2)}, ${(single / blank).toFixed(2)})`);

const page = await browser.newPage();
await page.goto(server.url + 'index.html');
await page.waitForSelector('html[data-state="ready"]');
for (const [name, pick] of [['rectangle', 2], ['ellipse', 3]]) {
    await page.click('#ComboBox1-arrow');
    await page.click(`#ComboBox1-option-${pick}`);
    const [pass, frame] = await page.evaluate(async (steps) => {
        const slider = document.getElementById('TrackBar4');
        const memo = document.getElementById('Memo1');
        const pass = [], frame = [];
        for (let i = 0; i < steps; ++i) {
            const start = performance.now();
            slider.value = String(20 + (i % 120));
            slider.dispatchEvent(new Event('input'));
            if (!memo.value.includes(',' + slider.value + ','))
                throw new Error('Memo1 does not hold the step');
            pass.push(performance.now() - start);
            await new Promise(requestAnimationFrame);
            frame.push(performance.now() - start);
        }
        return [pass, frame];
    }, Steps);
    const us = (ms) => (ms * 1000).toFixed(0) + ' µs';
    console.log(`slider step, ${name}, ${Steps} steps: to canvas and Memo1 median ${us(median(pass))}, ` +
        `95th percentile ${us(percentile(pass, 0.95))}; to the next frame median ${us(median(frame))}`);
}
console.log(`the single file: ${statSync(join(web, 'tvarolab.html')).size} bytes`);
await browser.close();
await server.close();
await emptyServer.close();
