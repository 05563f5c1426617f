// The drawing area as the screen shows it while the browser window is resized, at several pixel
// densities: at a whole density, where the window fits at least once, every pixel of the drawing
// is a square block of whole device pixels in exactly its colour; otherwise the window still
// fits, and the drawing is scaled without smoothing, so no colour shows that it does not have.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pick } from './form.mjs';
import { openFolderBuild } from './harness.mjs';
import { assertSamePicture, blank, canvasPicture, decodePng, pixelAt } from './pictures.mjs';

const FormWidth = 800, FormHeight = 600;

// Browser windows at each pixel density, in the order one page is resized through them.
const densities = [
    { deviceScaleFactor: 1, windows: [
        { name: 'an ordinary window', width: 1024, height: 768 },
        { name: 'a projector\'s large window', width: 1700, height: 1300 },
        { name: 'a window three times as large', width: 2600, height: 1900 },
        { name: 'a small window', width: 640, height: 480 },
        { name: 'an ordinary window again', width: 1024, height: 768 },
    ] },
    { deviceScaleFactor: 2, windows: [
        { name: 'a high-density screen', width: 1024, height: 768 },
        { name: 'a high-density screen\'s small window', width: 700, height: 500 },
    ] },
    { deviceScaleFactor: 1.5, windows: [{ name: 'a laptop at 150 %', width: 1280, height: 720 }] },
];

let browser, server, closeAll;
before(async () => ({ browser, server, close: closeAll } = await openFolderBuild()));
after(() => closeAll?.());

function magnified(picture, n) {
    const out = blank(picture.width * n, picture.height * n);
    for (let y = 0; y < out.height; ++y)
        for (let x = 0; x < out.width; ++x)
            out.data.set(pixelAt(picture, Math.floor(x / n), Math.floor(y / n)), (y * out.width + x) * 4);
    return out;
}

// Checks the drawing on screen in the window the page has now.
async function assertSharp(page, name, viewport, deviceScaleFactor) {
    const boxes = await page.evaluate(() => Object.fromEntries(['Form1', 'Image1'].map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [id, { x: r.left, y: r.top, width: r.width, height: r.height }];
    })));
    const form = boxes.Form1, image = boxes.Image1;
    assert.ok(form.x >= -0.5 && form.y >= -0.5 && form.x + form.width <= viewport.width + 0.5 &&
              form.y + form.height <= viewport.height + 0.5,
              `${name}: Form1 at ${JSON.stringify(form)} does not fit the window`);
    const devicePixels = form.width / FormWidth * deviceScaleFactor;
    const whole = Math.abs(devicePixels - Math.round(devicePixels)) < 1e-6;
    // At a whole density, and where the window fits at least once, there is a whole number of
    // device pixels to each of the drawing's.
    if (Number.isInteger(deviceScaleFactor) && viewport.width >= FormWidth && viewport.height >= FormHeight)
        assert.ok(whole && devicePixels >= 1,
                  `${name}: a drawing pixel is ${devicePixels} device pixels across, where the window fits`);

    const drawing = await canvasPicture(page, 'Image1');
    const shot = decodePng(await page.screenshot({ clip: image }));
    if (whole) {
        assertSamePicture(shot, magnified(drawing, Math.round(devicePixels)),
                          `Image1 at ${devicePixels} device pixels a pixel, in ${name}`);
        return;
    }
    // Every pixel the screen shows, away from the box's edges where the page around it may blend
    // in, is one of the drawing's colours.
    const colours = new Set();
    for (let i = 0; i < drawing.data.length; i += 4)
        colours.add(drawing.data.subarray(i, i + 3).join());
    const foreign = [];
    for (let y = 1; y < shot.height - 1; ++y)
        for (let x = 1; x < shot.width - 1; ++x)
            if (!colours.has(pixelAt(shot, x, y).slice(0, 3).join()) && foreign.length < 5)
                foreign.push(`(${x}, ${y}) rgb(${pixelAt(shot, x, y).slice(0, 3)})`);
    assert.deepEqual(foreign, [], `${name}: colours the drawing does not have, at ${devicePixels} device pixels a pixel`);
}

for (const { deviceScaleFactor, windows } of densities) {
    test(`the drawing stays sharp at a pixel density of ${deviceScaleFactor}, resized: ${windows.map((w) => w.name).join(', ')}`, async () => {
        const [first] = windows;
        const context = await browser.newContext({ viewport: { width: first.width, height: first.height },
                                                   deviceScaleFactor });
        try {
            const page = await context.newPage();
            await page.goto(server.url);
            await page.waitForSelector('html[data-state="ready"]', { state: 'attached' });
            // A picture with edges in several colours: a filled ellipse, hatched, in a coloured pen.
            await pick(page, 'ComboBox1', 3);
            await pick(page, 'ComboBox2', 1);
            await pick(page, 'ComboBox5', 2);
            await pick(page, 'ComboBox6', 6);
            for (const { name, width, height } of windows) {
                await page.setViewportSize({ width, height });
                // The page fits itself on the window's resize event; a frame later it has.
                await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
                await assertSharp(page, `${name} (${width} x ${height} at ${deviceScaleFactor})`,
                                  { width, height }, deviceScaleFactor);
            }
        } finally {
            await context.close();
        }
    });
}
