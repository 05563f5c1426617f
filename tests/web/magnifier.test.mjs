// The loupe over the drawing area: held down with the mouse or a finger, it names the pixel under
// the pointer (the nearest one on the bitmap beyond its edge) as the engine names it, follows the
// pointer, shows a pass drawn while it is held, and goes when the pointer is let go.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pick } from './form.mjs';
import { openFolderBuild, openPage } from './harness.mjs';

let browser, server, engine, closeAll, page;
before(async () => {
    ({ browser, server, engine, close: closeAll } = await openFolderBuild({ withEngine: true }));
    page = await openPage(browser, server.url, { hasTouch: true });
    await pick(page, 'ComboBox1', 3); // an ellipse
    await pick(page, 'ComboBox2', 2); // drawn in blue
    await pick(page, 'ComboBox5', 4); // filled yellow
});
after(() => closeAll?.());

// The engine's answer for a pixel of the same state.
function expected(x, y) {
    const e = new engine.Engine();
    e.update({ positions: [10, 10, 140, 240], selections: [3, 2, -1, -1, 4, -1, -1, -1, -1, -1], edit2: '' });
    const pixels = e.pixels();
    const at = (y * 150 + x) * 4;
    const colour = (pixels[at + 2] << 16 | pixels[at + 1] << 8 | pixels[at]) >>> 0;
    e.delete();
    return `${engine.pixelText(x, y)}, ${engine.colorName(colour)}`;
}

const readout = () => page.evaluate(() => {
    const loupe = document.getElementById('Magnifier');
    return loupe.hidden ? null : loupe.getAttribute('aria-label');
});

// [what, the pointer in the drawing area's pixels, the pixel named]
const points = [
    ['the white corner inside the frame', [1.5, 1.5], [1, 1]],
    ['the frame', [0.2, 200.7], [0, 200]],
    ['the ellipse\'s outline', [10.5, 125.5], [10, 125]],
    ['inside the ellipse', [75.9, 125.1], [75, 125]],
    ['the last pixel', [149.9, 424.9], [149, 424]],
];

test('held down, the loupe names each pixel as the engine does, and goes when let go', async () => {
    const box = await page.locator('#Image1').boundingBox();
    const scale = box.width / 150;
    for (const [what, [x, y], [px, py]] of points) {
        await page.mouse.move(box.x + x * scale, box.y + y * scale);
        await page.mouse.down();
        assert.equal(await readout(), expected(px, py), what);
        await page.mouse.up();
        assert.equal(await readout(), null, `${what}: still shown after the button was let go`);
    }
});

test('dragged beyond the drawing area, it stays on the nearest pixel', async () => {
    const box = await page.locator('#Image1').boundingBox();
    await page.mouse.move(box.x + 5, box.y + 5);
    await page.mouse.down();
    await page.mouse.move(box.x - 40, box.y + box.height + 60, { steps: 4 });
    assert.equal(await readout(), expected(0, 424));
    await page.mouse.up();
});

test('a pass drawn while it is held shows in it', async () => {
    const box = await page.locator('#Image1').boundingBox();
    const scale = box.width / 150;
    await page.mouse.move(box.x + 140.5 * scale, box.y + 125.5 * scale);
    await page.mouse.down();
    const before = await readout();
    await page.evaluate(() => {
        const slider = document.getElementById('TrackBar4');
        slider.value = '145';
        slider.dispatchEvent(new Event('input'));
    });
    const afterPass = await readout();
    await page.mouse.up();
    assert.notEqual(afterPass, before, 'the ellipse grew under the loupe, which kept the old picture');
    assert.match(afterPass, /^x = 140, y = 125, /);
});

test('a finger held on the drawing area moves the loupe too', async () => {
    const cdp = await page.context().newCDPSession(page);
    const box = await page.locator('#Image1').boundingBox();
    const scale = box.width / 150;
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x: box.x + x * scale, y: box.y + y * scale }],
    });
    await touch('touchStart', 1.5, 1.5);
    await touch('touchMove', 75.5, 125.5);
    const held = await readout();
    await touch('touchEnd');
    assert.equal(held, expected(75, 125));
    assert.equal(await readout(), null);
    await cdp.detach();
});
