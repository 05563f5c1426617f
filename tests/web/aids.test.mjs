// The command's aids over the drawing area: the picture menu's two toggles, the points and the
// grid drawn over the view and never into Image1, the sentence on why nothing shows and the
// picture in words, each as the engine in Node gives them for the same passes.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { pick, pixels } from './form.mjs';
import { openFolderBuild, openPage } from './harness.mjs';
import { generator, pageStep } from './walks.mjs';

let browser, server, engine, closeAll;
before(async () => ({ browser, server, engine, close: closeAll } = await openFolderBuild({ withEngine: true })));
after(() => closeAll?.());

const Start = [10, 10, 140, 240];
const Ellipse = 3, MoveTo = 0, Line = 1, Rectangle = 2, Pixel = 4;

async function open(options = {}) {
    const page = await openPage(browser, server.url, options);
    page.setDefaultTimeout(5000);
    assert.equal(await page.getAttribute('html', 'data-state'), 'ready', page.errors.join('\n'));
    return page;
}

// A toggle chosen as a student chooses it: the picture's menu opened with the right button.
async function toggle(page, id) {
    await page.click('#Image1', { button: 'right', position: { x: 75, y: 350 } });
    await page.click(`#${id}`);
}

const geometry = async (page) => JSON.parse(await page.getAttribute('#Image1Aids', 'data-geometry'));

// The engine's aids after the same passes the page ran, in the overlay's shape.
class Mirror {
    constructor() {
        this.lesson = new engine.Engine();
        this.positions = [...Start];
        this.selections = Array(10).fill(-1);
        this.pass();
    }
    pass() {
        this.lesson.update({ positions: this.positions, selections: this.selections, edit2: '' });
        this.aids = this.lesson.aids();
    }
    step(step) {
        if ('slider' in step)
            this.positions[step.slider] = step.value;
        else
            this.selections[step.pick - 1] = step.index;
        this.pass();
    }
    overlay(points, grid) {
        const { marks, box, penAfter, textCell } = this.aids;
        const span = (s) => (points && s ? [s.left, s.top, s.right, s.bottom] : null);
        return { points, grid, marks: points ? marks.map((m) => [m.x, m.y, m.label]) : [],
                 box: span(box), pen: points && penAfter ? [penAfter.x, penAfter.y] : null, cell: span(textCell) };
    }
}

// What the page shows of the aids now.
const shownAids = (page) => page.evaluate(() => {
    const reason = document.getElementById('EmptyReason');
    const image = document.getElementById('Image1');
    const describedBy = image.getAttribute('aria-describedby').split(' ');
    const a = reason.getBoundingClientRect(), b = image.getBoundingClientRect();
    const scale = b.height / 425;
    return {
        reason: reason.hidden ? null : reason.textContent,
        visible: reason.getClientRects().length > 0,
        // Over the view's lower part, below the points the sliders reach.
        inPlace: a.left >= b.left - 0.5 && a.right <= b.right + 0.5 && a.top >= b.top + 300 * scale - 0.5 &&
            a.bottom <= b.bottom + 0.5,
        description: document.getElementById('Image1Description').textContent,
        describedBy: describedBy.includes('Image1Description') && describedBy.every((id) => document.getElementById(id)),
        geometry: JSON.parse(document.getElementById('Image1Aids').dataset.geometry),
    };
});

const withoutRandomColour = (text) => text.replace(/RGB\(\d+, \d+, \d+\)/g, 'RGB(R, G, B)');

async function assertAidsAsEngine(page, mirror, points, grid, what) {
    const shown = await shownAids(page);
    const reason = mirror.aids.emptyReason;
    assert.equal(shown.reason, reason, `${what}: the sentence`);
    assert.equal(shown.visible, reason !== null, `${what}: the sentence shown exactly while there is one`);
    if (reason !== null)
        assert.ok(shown.inPlace, `${what}: the sentence lies over the view's free lower part`);
    // The pixel command's colour is random in each engine.
    assert.equal(withoutRandomColour(shown.description), withoutRandomColour(mirror.aids.description),
                 `${what}: the picture in words`);
    assert.ok(shown.describedBy, `${what}: Image1's aria-describedby names its description`);
    assert.deepEqual(shown.geometry, mirror.overlay(points, grid), `${what}: the overlay's geometry`);
}

// The overlay's pixels, in device pixels, with its scale to the drawing's pixels.
const overlayPicture = (page) => page.evaluate(() => {
    const overlay = document.getElementById('Image1Aids');
    const { data } = overlay.getContext('2d').getImageData(0, 0, overlay.width, overlay.height);
    let binary = '';
    for (let i = 0; i < data.length; i += 8192)
        binary += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
    const image = document.getElementById('Image1').getBoundingClientRect();
    return { width: overlay.width, height: overlay.height, data: btoa(binary),
             device: Math.round(image.width * devicePixelRatio) };
}).then((p) => ({ ...p, data: Buffer.from(p.data, 'base64'), k: p.width / 150 }));

const inked = (picture, x, y) => picture.data[(y * picture.width + x) * 4 + 3] > 0;
const dark = (picture, x, y) => {
    const i = (y * picture.width + x) * 4;
    return picture.data[i + 3] > 128 && picture.data[i] + picture.data[i + 1] + picture.data[i + 2] < 300;
};
// Dark ink somewhere within r device pixels of the drawing's pixel (x, y)'s centre.
function darkNear(picture, x, y, r = 3) {
    const cx = Math.floor((x + 0.5) * picture.k), cy = Math.floor((y + 0.5) * picture.k);
    for (let dy = -r; dy <= r; ++dy)
        for (let dx = -r; dx <= r; ++dx)
            if (cx + dx >= 0 && cy + dy >= 0 && cx + dx < picture.width && cy + dy < picture.height &&
                dark(picture, cx + dx, cy + dy))
                return true;
    return false;
}
// A mark's ring: dark ink 3.5 pixels of the drawing out from the pixel's centre, at the four
// compass points.
function ringAround(picture, x, y) {
    const cx = Math.floor((x + 0.5) * picture.k), cy = Math.floor((y + 0.5) * picture.k);
    const r = Math.round(3.5 * picture.k);
    const inkNear = (px, py) => [-1, 0, 1].some((d) => [-1, 0, 1].some((e) =>
        px + d >= 0 && py + e >= 0 && px + d < picture.width && py + e < picture.height && dark(picture, px + d, py + e)));
    const compass = [[cx + r, cy], [cx - r, cy], [cx, cy + r], [cx, cy - r]]
        .filter(([px, py]) => px >= 0 && py >= 0 && px < picture.width && py < picture.height);
    return compass.length > 0 && compass.every(([px, py]) => inkNear(px, py));
}
const blankOverlay = (picture) => picture.data.every((value, i) => i % 4 !== 3 || value === 0);

// Everything of the window a toggle must leave alone.
const windowTexts = (page) => page.evaluate(() => Object.fromEntries(
    ['Memo1', 'Memo2', 'Edit1', 'Edit2', ...[1, 2, 3, 9, 10, 11, 12, 13, 14, 15].map((n) => `Label${n}`)].map((id) => {
        const e = document.getElementById(id);
        return [id, e instanceof HTMLInputElement || e instanceof HTMLTextAreaElement ? e.value : e.textContent];
    })));

test('the picture menu\'s toggles: checkbox items with the engine\'s texts, off at the start, from the mouse and the keyboard', async () => {
    const texts = engine.aidTexts();
    const page = await open();
    try {
        const items = await page.evaluate(() => ['ShowPoints', 'ShowGrid'].map((id) => {
            const e = document.getElementById(id);
            return [e.parentElement.id, e.getAttribute('role'), e.getAttribute('aria-checked'), e.textContent];
        }));
        assert.deepEqual(items, [['PictureMenu', 'menuitemcheckbox', 'false', texts.showPoints],
                                 ['PictureMenu', 'menuitemcheckbox', 'false', texts.showGrid]]);
        assert.deepEqual(await geometry(page), { points: false, grid: false, marks: [], box: null, pen: null, cell: null });

        // From the keyboard: Tab to the drawing area, its menu, down past the commands.
        for (let n = 0; n < 30 && await page.evaluate(() => document.activeElement?.id) !== 'Image1'; ++n)
            await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement?.id), 'Image1');
        await page.keyboard.press('Shift+F10');
        for (let n = 0; n < 2; ++n)
            await page.keyboard.press('ArrowDown');
        assert.equal(await page.evaluate(() => document.activeElement?.id), 'ShowPoints');
        await page.keyboard.press('Enter');
        assert.equal(await page.isVisible('#PictureMenu'), false, 'a toggle closes the menu, as the desktop\'s');
        assert.equal(await page.evaluate(() => document.activeElement?.id), 'Image1');
        assert.equal(await page.getAttribute('#ShowPoints', 'aria-checked'), 'true');
        await page.keyboard.press('Shift+F10');
        await page.keyboard.press('End');
        await page.keyboard.press(' ');
        assert.deepEqual([await page.getAttribute('#ShowPoints', 'aria-checked'), await page.getAttribute('#ShowGrid', 'aria-checked')],
                         ['true', 'true']);
        assert.deepEqual((await geometry(page)).grid, true);

        // And by the mouse, back off.
        await toggle(page, 'ShowPoints');
        await toggle(page, 'ShowGrid');
        assert.deepEqual([await page.getAttribute('#ShowPoints', 'aria-checked'), await page.getAttribute('#ShowGrid', 'aria-checked')],
                         ['false', 'false']);
        assert.ok(blankOverlay(await overlayPicture(page)));
        assert.deepEqual(page.errors, []);
    } finally {
        await page.close();
    }
});

test('the aids change no pixel of Image1, no text of the window and not the saved picture', async () => {
    const page = await open({ before: (p) => p.addInitScript(() => delete window.showSaveFilePicker) });
    const saved = async () => {
        await page.keyboard.press('Control+Shift+S');
        await page.waitForSelector('#MessageDialog[open] #PictureType');
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#PictureSave')]);
        return readFile(await download.path());
    };
    try {
        await pick(page, 'ComboBox1', Ellipse);
        await pick(page, 'ComboBox4', 2); // the widest pen
        const before = { pixels: await pixels(page), texts: await windowTexts(page), file: await saved() };
        await toggle(page, 'ShowPoints');
        await toggle(page, 'ShowGrid');
        assert.ok(!blankOverlay(await overlayPicture(page)), 'the aids are drawn');
        assert.ok((await pixels(page)).equals(before.pixels), 'Image1\'s pixels');
        assert.deepEqual(await windowTexts(page), before.texts);
        assert.ok((await saved()).equals(before.file), 'the saved picture');
        assert.deepEqual(page.errors, []);
    } finally {
        await page.close();
    }
});

// At each density and scale of the window the overlay has a pixel for each of the screen's, and
// its marks lie on the points the geometry names; a pass moves them, with nothing left behind.
const densities = [
    { deviceScaleFactor: 1, viewport: { width: 1024, height: 768 } },
    { deviceScaleFactor: 1, viewport: { width: 1024, height: 768 }, resized: { width: 1700, height: 1300 } },
    { deviceScaleFactor: 1.5, viewport: { width: 1280, height: 720 } }, // not a whole device pixel each
    { deviceScaleFactor: 2, viewport: { width: 1024, height: 768 } },
];
for (const { deviceScaleFactor, viewport, resized } of densities) {
    const window = resized ? `${resized.width} x ${resized.height}, resized from ${viewport.width} x ${viewport.height}`
        : `${viewport.width} x ${viewport.height}`;
    test(`at a pixel ratio of ${deviceScaleFactor} in a window of ${window} the marks are drawn where the geometry says, and follow every pass`, async () => {
        const context = await browser.newContext({ viewport, deviceScaleFactor });
        const page = await context.newPage();
        page.errors = [];
        page.on('pageerror', (error) => page.errors.push(String(error)));
        try {
            await page.goto(server.url);
            await page.waitForSelector('html[data-state="ready"]', { state: 'attached' });
            await pick(page, 'ComboBox1', Rectangle);
            await toggle(page, 'ShowPoints');
            if (resized) {
                await page.setViewportSize(resized);
                await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
            }
            let picture = await overlayPicture(page);
            assert.equal(picture.width, picture.device, 'the overlay is drawn at the device\'s resolution');
            console.log(`aids at ${deviceScaleFactor}: ${picture.k} device pixels to a pixel`);
            const { marks, box } = await geometry(page);
            assert.deepEqual(box, [10, 10, 140, 240]);
            for (const [x, y, label] of marks)
                assert.ok(ringAround(picture, x, y), `mark ${label} at (${x}, ${y})`);
            // The box's frame lies on the edges x = left and x = right: its dark line on the device
            // pixels either side of them, not a pixel further in or out.
            const at = (n) => Math.round(n * picture.k);
            const unit = Math.max(1, Math.round(picture.k / 2));
            for (const x of [at(box[0]), at(box[2])]) {
                let onEdge = 0, beside = 0;
                for (let y = at(box[1]) + 10; y < at(box[3]) - 10; ++y) {
                    onEdge += dark(picture, x - unit, y) && dark(picture, x + unit - 1, y) ? 1 : 0;
                    beside += dark(picture, x - unit - 1, y) || dark(picture, x + unit, y) ? 1 : 0;
                }
                assert.ok(onEdge > 0.4 * (at(box[3]) - at(box[1]) - 20), `the frame on x = ${x / picture.k}`);
                assert.equal(beside, 0, `nothing of the frame beside x = ${x / picture.k}`);
            }
            assert.ok(!inked(picture, at(75), at(380)), 'far from every aid the overlay is clear');

            await pageStep(page, { slider: 0, value: 60 });
            await pageStep(page, { slider: 1, value: 100 });
            picture = await overlayPicture(page);
            assert.deepEqual((await geometry(page)).marks[0], [60, 100, 'X0,Y0']);
            assert.ok(ringAround(picture, 60, 100));
            assert.ok(!ringAround(picture, 10, 10) && !darkNear(picture, 10, 10, 5), 'no mark left where X0, Y0 was');

            await pick(page, 'ComboBox1', Line);
            assert.deepEqual((await geometry(page)).pen, [140, 240]);
            picture = await overlayPicture(page);
            assert.ok(!inked(picture, at(100), at(10)), 'the rectangle\'s frame is gone with it');

            await toggle(page, 'ShowPoints');
            assert.ok(blankOverlay(await overlayPicture(page)), 'off, the overlay is clear');
            assert.deepEqual(await geometry(page), { points: false, grid: false, marks: [], box: null, pen: null, cell: null });
            assert.deepEqual(page.errors, []);
        } finally {
            await context.close();
        }
    });
}

test('the grid: lines every step, stronger ones every major step, over the view only', async () => {
    const page = await open();
    try {
        const { gridStep, gridMajorStep } = engine.aidTexts();
        const before = await pixels(page);
        await toggle(page, 'ShowGrid');
        const picture = await overlayPicture(page);
        const alpha = (x, y) => picture.data[(y * picture.width + x) * 4 + 3];
        const y = Math.round(237 * picture.k); // a row clear of the numbers
        assert.ok(alpha(gridStep, y) > 0 && alpha(gridMajorStep, y) > alpha(gridStep, y), 'thin and strong lines');
        assert.equal(alpha(gridStep + 5, y), 0, 'nothing between the lines');
        assert.ok((await pixels(page)).equals(before));
    } finally {
        await page.close();
    }
});

// [what, steps from the start], each compared with the engine after the same passes.
const states = [
    ['no command chosen', []],
    ['MoveTo, which draws nothing', [{ pick: 1, index: MoveTo }]],
    ['an ellipse', [{ pick: 1, index: Ellipse }]],
    ['an ellipse of no width', [{ pick: 1, index: Ellipse }, { slider: 2, value: 10 }]],
    ['a rectangle of no height', [{ pick: 1, index: Rectangle }, { slider: 3, value: 10 }]],
    ['a line to where the pen is', [{ pick: 1, index: MoveTo }, { pick: 1, index: Line }, { slider: 0, value: 140 },
                                    { slider: 1, value: 240 }]],
    ['a pixel beyond the right edge', [{ pick: 1, index: Pixel }, { slider: 0, value: 150 }]],
    ['a pixel inside', [{ pick: 1, index: Pixel }, { slider: 0, value: 149 }]],
    ['an ellipse with a clear brush and a wide pen', [{ pick: 1, index: Ellipse }, { pick: 6, index: 1 }, { pick: 4, index: 2 }]],
];

test('the sentence on an empty picture and the picture in words, state by state, as the engine gives them', async () => {
    const page = await open();
    try {
        for (const [what, steps] of states) {
            await page.reload();
            await page.waitForSelector('html[data-state="ready"]');
            const mirror = new Mirror();
            for (const step of steps) {
                await pageStep(page, step);
                mirror.step(step);
            }
            await assertAidsAsEngine(page, mirror, false, false, what);
            // The toggles have no say over the sentence.
            await toggle(page, 'ShowPoints');
            await assertAidsAsEngine(page, mirror, true, false, `${what}, with the points`);
            mirror.lesson.delete();
        }
        assert.deepEqual(page.errors, []);
    } finally {
        await page.close();
    }
});

test('seeded random states without text: the sentence, the words and the geometry are the engine\'s', async () => {
    const seed = Number(process.env.TVAROLAB_WALK_SEED || Math.floor(Math.random() * 2 ** 32));
    console.log(`aids: seed ${seed} (TVAROLAB_WALK_SEED=${seed} takes these states again)`);
    const below = generator(seed);
    const page = await open();
    const counts = await page.evaluate((n) => Array.from({ length: n }, (_, i) => document.getElementById(
        document.getElementById(`ComboBox${i + 1}`).getAttribute('aria-controls')).querySelectorAll('[role="option"]').length), 6);
    const mirror = new Mirror();
    const shown = { points: false, grid: false };
    try {
        for (let n = 0; n < 60; ++n) {
            const roll = below(10);
            let step;
            if (roll < 5) {
                const slider = below(4);
                const maximum = [150, 300, 150, 300][slider];
                step = { slider, value: [0, maximum, below(maximum + 1), mirror.positions[slider ^ 2]][below(4)] };
            } else if (roll < 8) {
                step = { pick: 1, index: below(5) }; // every command but the text
            } else {
                const selector = 2 + below(5);
                step = { pick: selector, index: below(counts[selector - 1]) };
            }
            if (below(6) === 0) {
                const aid = below(2) ? 'points' : 'grid';
                await toggle(page, aid === 'points' ? 'ShowPoints' : 'ShowGrid');
                shown[aid] = !shown[aid];
            }
            await pageStep(page, step);
            mirror.step(step);
            await assertAidsAsEngine(page, mirror, shown.points, shown.grid, `seed ${seed}, step ${n} ${JSON.stringify(step)}`);
        }
        assert.deepEqual(page.errors, []);
    } finally {
        mirror.lesson.delete();
        await page.close();
    }
});

test('toggled during a loupe drag and thousands of times over, the aids leave everything as it was', async () => {
    const page = await open();
    const reference = await open();
    try {
        for (const p of [page, reference]) {
            await pick(p, 'ComboBox1', Ellipse);
            await pageStep(p, { slider: 0, value: 30 });
        }
        await toggle(reference, 'ShowPoints');
        const before = { pixels: await pixels(page), texts: await windowTexts(page) };

        // The loupe held on the drawing while the keyboard opens the menu and toggles.
        await page.focus('#Image1');
        const box = await page.locator('#Image1').boundingBox();
        await page.mouse.move(box.x + 40, box.y + 100);
        await page.mouse.down();
        const loupe = await page.getAttribute('#Magnifier', 'aria-label');
        for (const moves of [['ArrowDown', 'ArrowDown'], ['End']]) { // the points, then the grid
            await page.keyboard.press('Shift+F10');
            for (const move of moves)
                await page.keyboard.press(move);
            await page.keyboard.press('Enter');
        }
        assert.equal(await page.isVisible('#Magnifier'), true, 'the loupe stays while the button is held');
        assert.equal(await page.getAttribute('#Magnifier', 'aria-label'), loupe);
        await page.mouse.move(box.x + 41, box.y + 101);
        await page.mouse.up();
        assert.equal(await page.isVisible('#Magnifier'), false);

        // Thousands of toggles, through the menu's own keys, passes between them.
        await page.evaluate(() => {
            const image = document.getElementById('Image1');
            const slider = document.getElementById('TrackBar3');
            const key = (target, init) => target.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, ...init }));
            for (let n = 0; n < 2000; ++n) {
                image.focus();
                key(image, { key: 'F10', shiftKey: true });
                for (const move of n % 2 ? ['End'] : ['ArrowDown', 'ArrowDown'])
                    key(document.activeElement, { key: move });
                key(document.activeElement, { key: 'Enter' });
                if (n % 7 === 0) {
                    slider.value = String(10 + (n % 50));
                    slider.dispatchEvent(new Event('input', { bubbles: true }));
                }
            }
            slider.value = '10';
            slider.dispatchEvent(new Event('input', { bubbles: true }));
        });
        // Each toggled a thousand times since the drag, which turned both on: the grid off again.
        await toggle(page, 'ShowGrid');
        assert.deepEqual(await geometry(page), await geometry(reference));
        const [a, b] = [await overlayPicture(page), await overlayPicture(reference)];
        assert.ok(a.data.equals(b.data), 'the overlay as a page that toggled once draws it: no stale marks');
        assert.ok((await pixels(page)).equals(before.pixels));
        assert.deepEqual(await windowTexts(page), before.texts);
        assert.equal(await page.isVisible('#PictureMenu'), false);
        assert.deepEqual([...page.errors, ...reference.errors], []);
    } finally {
        await page.close();
        await reference.close();
    }
});
