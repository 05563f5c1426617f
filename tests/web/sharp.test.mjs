// The drawing area as the screen shows it, in browser windows of several sizes and pixel
// densities: at a whole density, where the window fits at least once, every pixel of the drawing
// is a square block of whole device pixels in exactly its colour; otherwise the window still
// fits, and the drawing is scaled without smoothing, so no colour shows that it does not have.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pick } from './form.mjs';
import { launch, serve, webDir } from './harness.mjs';
import { assertSamePicture, blank, canvasPicture, decodePng, pixelAt } from './pictures.mjs';

const FormWidth = 800, FormHeight = 600;

const windows = [
    { name: 'an ordinary window', viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 },
    { name: 'a high-density screen', viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 },
    { name: 'a projector\'s large window', viewport: { width: 1700, height: 1300 }, deviceScaleFactor: 1 },
    { name: 'a window three times as large', viewport: { width: 2600, height: 1900 }, deviceScaleFactor: 1 },
    { name: 'a laptop at 150 %', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1.5 },
    { name: 'a small window', viewport: { width: 640, height: 480 }, deviceScaleFactor: 1 },
];

let browser, server;
before(async () => {
    browser = await launch();
    server = await serve(join(webDir, 'tvarolab'));
});
after(async () => {
    await browser?.close();
    await server?.close();
});

function magnified(picture, n) {
    const out = blank(picture.width * n, picture.height * n);
    for (let y = 0; y < out.height; ++y)
        for (let x = 0; x < out.width; ++x)
            out.data.set(pixelAt(picture, Math.floor(x / n), Math.floor(y / n)), (y * out.width + x) * 4);
    return out;
}

for (const { name, viewport, deviceScaleFactor } of windows) {
    test(`${name} (${viewport.width} x ${viewport.height} at ${deviceScaleFactor}): the drawing's pixels stay sharp`, async () => {
        const context = await browser.newContext({ viewport, deviceScaleFactor });
        try {
            const page = await context.newPage();
            await page.goto(server.url);
            await page.waitForSelector('html[data-state="ready"]', { state: 'attached' });
            // A picture with edges in several colours: a filled ellipse, hatched, in a coloured pen.
            await pick(page, 'ComboBox1', 3);
            await pick(page, 'ComboBox2', 1);
            await pick(page, 'ComboBox5', 2);
            await pick(page, 'ComboBox6', 6);

            const boxes = await page.evaluate(() => Object.fromEntries(['Form1', 'Image1'].map((id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return [id, { x: r.left, y: r.top, width: r.width, height: r.height }];
            })));
            const form = boxes.Form1, image = boxes.Image1;
            assert.ok(form.x >= -0.5 && form.y >= -0.5 && form.x + form.width <= viewport.width + 0.5 &&
                      form.y + form.height <= viewport.height + 0.5,
                      `Form1 at ${JSON.stringify(form)} does not fit the window`);
            const scale = form.width / FormWidth;
            // At a whole density, and where the window fits at least once, there is a whole
            // number of device pixels to each of the drawing's.
            const fitsOnce = Number.isInteger(deviceScaleFactor) && viewport.width >= FormWidth &&
                viewport.height >= FormHeight;
            const devicePixels = scale * deviceScaleFactor;
            const whole = Math.abs(devicePixels - Math.round(devicePixels)) < 1e-6;
            if (fitsOnce)
                assert.ok(whole && devicePixels >= 1,
                          `a drawing pixel is ${devicePixels} device pixels across, where the window fits`);

            const drawing = await canvasPicture(page, 'Image1');
            const shot = decodePng(await page.screenshot({ clip: image }));
            if (whole) {
                assertSamePicture(shot, magnified(drawing, Math.round(devicePixels)),
                                  `Image1 at ${devicePixels} device pixels a pixel, in ${name}`);
                return;
            }
            // Every pixel the screen shows, away from the box's edges where the page around it
            // may blend in, is one of the drawing's colours.
            const colours = new Set();
            for (let i = 0; i < drawing.data.length; i += 4)
                colours.add(drawing.data.subarray(i, i + 3).join());
            const foreign = [];
            for (let y = 1; y < shot.height - 1; ++y)
                for (let x = 1; x < shot.width - 1; ++x)
                    if (!colours.has(pixelAt(shot, x, y).slice(0, 3).join()) && foreign.length < 5)
                        foreign.push(`(${x}, ${y}) rgb(${pixelAt(shot, x, y).slice(0, 3)})`);
            assert.deepEqual(foreign, [], `colours the drawing does not have, at ${devicePixels} device pixels a pixel`);
        } finally {
            await context.close();
        }
    });
}
