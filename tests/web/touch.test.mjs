// The page on a tablet and a phone, used by touch alone. Held either way up, the whole window fits
// the screen with nothing to scroll; a tap opens a selector's list and a tap on an item chooses it,
// without the on-screen keyboard; a tapped button keeps no hover frame; a finger drags a slider; a
// finger held on the drawing area carries the loupe, which names the pixel under it as the engine
// does, stays on the screen and out from under the finger, and goes when the finger lifts or the
// browser cancels the touch. The touches are the browser's own (sent through the DevTools
// protocol), so the page gets pointer events of type touch, and after a tap the mouse events a
// browser makes of it.
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { after, before, test } from 'node:test';
import { chosen, pick } from './form.mjs';
import { openFolderBuild } from './harness.mjs';

const Tablet = { width: 768, height: 1024 }, Phone = { width: 390, height: 844 };
const sideways = ({ width, height }) => ({ width: height, height: width });

let browser, server, engine, closeAll;
before(async () => ({ browser, server, engine, close: closeAll } = await openFolderBuild({ withEngine: true })));
after(() => closeAll?.());

// Touch events reach the page with the next frame, and whatever they do is done a frame later.
const frames = (page) => page.evaluate(() => new Promise((done) =>
    requestAnimationFrame(() => requestAnimationFrame(() => done()))));

// What read() gives once it gives want, or after two seconds: a tap's mouse events and its click
// come a while after the finger has lifted.
async function until(read, want) {
    for (const end = Date.now() + 2000; ;) {
        const got = await read();
        if (isDeepStrictEqual(got, want) || Date.now() > end)
            return got;
        await new Promise((done) => setTimeout(done, 20));
    }
}

// Fingers on the screen at CSS pixels of the page, each { x, y, id }: down() presses the fingers
// given, move() moves them, lift() lifts the fingers given, or all of them; cancel() is the browser
// taking the touch over.
function fingersOn(page, cdp) {
    const send = async (type, touchPoints) => {
        await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
        await frames(page);
    };
    return {
        down: (...points) => send('touchStart', points),
        move: (...points) => send('touchMove', points),
        lift: (...points) => send('touchEnd', points),
        cancel: () => send('touchCancel', []),
    };
}

// Runs run(page, fingers) on a new page in a touch screen's browser at twice the density, as a
// tablet's or a phone's has it: the page's viewport tag in force, touch events, no hover.
async function onDevice(viewport, run) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    try {
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(String(error)));
        page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
        await page.goto(server.url);
        await page.waitForSelector('html[data-state="ready"]', { state: 'attached', timeout: 20000 });
        await run(page, fingersOn(page, await context.newCDPSession(page)));
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
}

async function tap(page, selector) {
    const box = await page.locator(selector).boundingBox();
    assert.ok(box, `${selector} is not shown`);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

const expanded = (page, name) => page.getAttribute(`#${name}`, 'aria-expanded');

async function tapPick(page, name, index) {
    await tap(page, `#${name}-arrow`);
    assert.equal(await until(() => expanded(page, name), 'true'), 'true', `${name}'s list did not open`);
    await tap(page, `#${name}-list [role="option"] >> nth=${index}`);
    assert.equal(await until(() => expanded(page, name), 'false'), 'false', `${name}'s list did not close`);
}

// How the page lies on the screen: scrolled, zoomed, or larger than the screen.
const placement = (page) => page.evaluate(() => {
    const root = document.documentElement, view = visualViewport;
    return { scrolled: [scrollX, scrollY, view.offsetLeft, view.offsetTop], zoom: view.scale,
             layout: [innerWidth, innerHeight], content: [root.scrollWidth, root.scrollHeight] };
});

async function assertStill(page, screen, what) {
    const seen = await placement(page);
    assert.deepEqual(seen, { scrolled: [0, 0, 0, 0], zoom: 1, layout: [screen.width, screen.height],
                             content: [screen.width, screen.height] },
                     `${what}: the page moved, zoomed or grew past the screen`);
}

// The engine's answer for the state the page's controls are in: its view, and the two lines of its
// readout of a pixel of its drawing.
async function engineSays(page) {
    const state = await page.evaluate(() => ({
        positions: ['TrackBar2', 'TrackBar3', 'TrackBar4', 'TrackBar5']
            .map((id) => Number(document.getElementById(id).value)),
        selections: [...document.querySelectorAll('.selector-field')].map((field) =>
            [...document.getElementById(field.getAttribute('aria-controls')).children]
                .findIndex((option) => option.getAttribute('aria-selected') === 'true')),
        edit2: '',
    }));
    const { imageWidth } = engine.form().sizes;
    const e = new engine.Engine();
    try {
        const view = e.update(state);
        const pixels = Uint8Array.from(e.pixels());
        const named = (x, y) => {
            const at = (y * imageWidth + x) * 4;
            const colour = (pixels[at + 2] << 16 | pixels[at + 1] << 8 | pixels[at]) >>> 0;
            return [engine.pixelText(x, y), engine.colorName(colour)];
        };
        return { view, named };
    } finally {
        e.delete();
    }
}

// What the pass writes, as the page shows it and as the engine's view has it.
const shown = (page) => page.evaluate(() => Object.fromEntries(
    ['Label10', 'Label11', 'Label12', 'Label13', 'Edit1', 'Edit2', 'Memo1'].map((id) => {
        const element = document.getElementById(id);
        return [id, element.value ?? element.textContent];
    })));
function written(view) {
    const [Label10, Label11, Label12, Label13] = view.coordinateLabels;
    return { Label10, Label11, Label12, Label13, Edit1: view.edit1, Edit2: view.edit2, Memo1: view.memo1.join('\n') };
}

// [the device, the screens it is turned through]
const turns = [
    ['a tablet', [Tablet, sideways(Tablet), Tablet]],
    ['a phone', [Phone, sideways(Phone)]],
];

test('held either way up, the whole window fits the screen, with nothing to scroll or zoom', async () => {
    for (const [device, screens] of turns) {
        await onDevice(screens[0], async (page) => {
            for (const screen of screens) {
                const name = `${device} at ${screen.width} x ${screen.height}`;
                await page.setViewportSize(screen);
                await frames(page);
                const box = await page.evaluate(() => {
                    const r = document.getElementById('Window').getBoundingClientRect();
                    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
                });
                assert.ok(box.left >= -0.5 && box.top >= -0.5 && box.right <= screen.width + 0.5 &&
                          box.bottom <= screen.height + 0.5,
                          `${name}: the window at ${JSON.stringify(box)} is cut off`);
                assert.ok(box.right - box.left >= 0.75 * screen.width || box.bottom - box.top >= 0.75 * screen.height,
                          `${name}: the window at ${JSON.stringify(box)} leaves most of the screen empty`);
                await assertStill(page, screen, name);
            }
        });
    }
});

// [the selector, the part tapped to open it, the item tapped]
const choices = [
    ['ComboBox1', 'arrow', 3], // the command: an ellipse
    ['ComboBox2', 'field', 2], // the pen's colour
    ['ComboBox5', 'arrow', 4], // the brush's colour
    ['ComboBox1', 'field', 2], // another command: a rectangle
];
// [what closes an open list without a choice, where it taps]
const dismissals = [
    ['a second tap on its arrow', '#ComboBox3-arrow'],
    ['a second tap on its field', '#ComboBox3'],
    ['a tap beside the window', 'body'],
    ['a tap on another control', '#Label9'],
];

test('a tap on a selector\'s arrow or field opens its list, with the focus left out of the field, and a tap on an item chooses it', async () => {
    await onDevice(Tablet, async (page) => {
        for (const [name, part, index] of choices) {
            const what = `${name}, opened on its ${part}`;
            const focused = await page.evaluate(() => document.activeElement.id);
            await tap(page, part === 'arrow' ? `#${name}-arrow` : `#${name}`);
            assert.equal(await until(() => expanded(page, name), 'true'), 'true', `${what}: the list did not open`);
            const list = await page.locator(`#${name}-list`).boundingBox();
            assert.ok(list && list.y >= 0 && list.y + list.height <= Tablet.height, `${what}: the list is off the screen`);
            // A text field that takes the focus from a tap brings up the on-screen keyboard, which
            // would cover half the window.
            assert.equal(await page.evaluate(() => document.activeElement.id), focused, `${what}: the focus moved`);
            await tap(page, `#${name}-list [role="option"] >> nth=${index}`);
            assert.equal(await until(() => expanded(page, name), 'false'), 'false', `${what}: the list stayed open`);
            assert.equal(await chosen(page, name), index, what);
            const selector = Number(name.slice('ComboBox'.length)) - 1;
            assert.equal(await page.inputValue(`#${name}`), engine.itemTexts(selector)[index], what);
            assert.equal(await page.evaluate(() => document.activeElement.id), focused, `${what}: the focus moved`);
            const { view } = await engineSays(page);
            assert.deepEqual(await shown(page), written(view), `${what}: the pass wrote something else`);
            await assertStill(page, Tablet, what);
        }
        for (const [what, where] of dismissals) {
            await tap(page, '#ComboBox3-arrow');
            assert.equal(await until(() => expanded(page, 'ComboBox3'), 'true'), 'true');
            if (where === 'body')
                await page.touchscreen.tap(Tablet.width / 2, 20);
            else
                await tap(page, where);
            assert.equal(await until(() => expanded(page, 'ComboBox3'), 'false'), 'false', `${what} left the list open`);
            assert.equal(await chosen(page, 'ComboBox3'), -1, `${what} chose an item`);
        }
    });
});

test('a tapped button keeps no hover frame once the finger has lifted', async () => {
    await onDevice(Tablet, async (page) => {
        const frame = (id) => page.evaluate((id) => getComputedStyle(document.getElementById(id)).borderTopColor, id);
        const untouched = await frame('SpeedButton2');
        const clicked = page.evaluate(() => new Promise((done) =>
            document.getElementById('SpeedButton1').addEventListener('click', () => done(), { once: true })));
        await tap(page, '#SpeedButton1'); // unused: the tap changes nothing else
        await clicked;
        await frames(page);
        assert.equal(await frame('SpeedButton1'), untouched);
    });
});

const ThumbWidth = 11; // the style sheet's, in the window's pixels

// Drags each slider's thumb to a share of its track, in six steps, the finger at ways[step] CSS
// pixels below the groove at each step; checks where it ends and that the pass ran.
async function dragSliders(drags, ways) {
    await onDevice(Tablet, async (page, fingers) => {
        await tapPick(page, 'ComboBox1', 3); // an ellipse: its listing names the four positions
        for (const [name, share] of drags) {
            const { min, max, value: from, scale } = await page.evaluate((name) => {
                const slider = document.getElementById(name);
                return { min: Number(slider.min), max: Number(slider.max), value: Number(slider.value),
                         scale: document.getElementById('Form1').getBoundingClientRect().width / 800 };
            }, name);
            const box = await page.locator(`#${name}`).boundingBox();
            const thumb = ThumbWidth * scale, track = box.width - thumb;
            const xOf = (value) => box.x + thumb / 2 + track * (value - min) / (max - min);
            const y = box.y + 12 * scale; // the groove, in the slider's upper part
            const to = xOf(min + share * (max - min));
            await fingers.down({ x: xOf(from), y, id: 1 });
            for (let step = 1; step <= 6; ++step)
                await fingers.move({ x: xOf(from) + (to - xOf(from)) * step / 6, y: y + ways[step - 1], id: 1 });
            await fingers.lift();
            const expected = Math.max(min, Math.min(max, Math.round(min + share * (max - min))));
            const value = Number(await page.inputValue(`#${name}`));
            const near = 3 * (max - min) / track; // three CSS pixels
            assert.ok(Math.abs(value - expected) <= near, `${name} at ${value} after a drag from ${from} to ${expected}`);
            const { view } = await engineSays(page);
            assert.deepEqual(await until(() => shown(page), written(view)), written(view),
                             `${name}: the pass did not run, or wrote something else`);
            await assertStill(page, Tablet, name);
        }
    });
}

// [the slider, where the finger takes its thumb to: a share of its track]
const drags = [['TrackBar2', 0.8], ['TrackBar3', 0.5], ['TrackBar4', 0.1], ['TrackBar5', 1.2]];

test('a finger drags each slider\'s thumb, straying off its groove once under way, and the pass runs', () =>
    dragSliders(drags, [0, 14, -14, 16, -10, 4]));

// Chromium gives a slider a touch whose first move is steeper than it is long, for the page to
// scroll: the thumb stays where the finger set down, though this page has nothing to scroll.
test('a finger that sets off steeply still drags the slider', () => dragSliders([['TrackBar5', 0.4], ['TrackBar2', 0.9]], [12, 20, 24, 20, 12, 4]));

// [the screen, the bitmap pixels a finger is dragged through on the drawing area]
const loupeScreens = [['a tablet upright', Tablet], ['a tablet on its side', sideways(Tablet)],
                      ['a phone on its side', sideways(Phone)]];
const path = [[1, 1], [75, 125], [10, 125], [140, 60], [149, 424], [0, 300], [75, 400], [75, 212]];
const Fingertip = 20; // CSS pixels around the point a finger covers
// A finger at a pixel's middle, and the loupe while it is held.
const atPixel = (box, width, [x, y], id = 1) => {
    const scale = box.width / width;
    return { x: box.x + (x + 0.5) * scale, y: box.y + (y + 0.5) * scale, id };
};
const loupe = (page) => page.evaluate(() => {
    const element = document.getElementById('Magnifier');
    const r = element.getBoundingClientRect();
    return element.hidden ? null
        : { label: element.getAttribute('aria-label'), readout: document.getElementById('MagnifierReadout').innerText.split('\n'),
            left: r.left, top: r.top, right: r.right, bottom: r.bottom };
});

// Draws an ellipse in blue, filled yellow, and returns the drawing area's box with the engine's answers.
async function drawing(page) {
    await pick(page, 'ComboBox1', 3);
    await pick(page, 'ComboBox2', 2);
    await pick(page, 'ComboBox5', 4);
    return { box: await page.locator('#Image1').boundingBox(), width: engine.form().sizes.imageWidth,
             ...await engineSays(page) };
}

test('a finger dragged on the drawing area carries the loupe: it names the pixel under the finger as the engine does, stays on the screen, clear of the finger and above it where there is room, and goes when the finger lifts', async () => {
    for (const [screenName, screen] of loupeScreens) {
        await onDevice(screen, async (page, fingers) => {
            const { box, width, named } = await drawing(page);
            for (const [i, pixel] of path.entries()) {
                const finger = atPixel(box, width, pixel);
                await (i === 0 ? fingers.down(finger) : fingers.move(finger));
                const what = `${screenName}, the finger at pixel ${pixel}`;
                const seen = await loupe(page);
                assert.ok(seen, `${what}: no loupe`);
                assert.deepEqual(seen.readout, named(...pixel), `${what}: the readout`);
                assert.equal(seen.label, named(...pixel).join(', '), `${what}: the loupe's name`);
                assert.ok(seen.left >= 0 && seen.top >= 0 && seen.right <= screen.width && seen.bottom <= screen.height,
                          `${what}: the loupe at ${JSON.stringify(seen)} is off the screen`);
                const dx = Math.max(seen.left - finger.x, 0, finger.x - seen.right);
                const dy = Math.max(seen.top - finger.y, 0, finger.y - seen.bottom);
                assert.ok(Math.hypot(dx, dy) >= Fingertip, `${what}: the loupe at ${JSON.stringify(seen)} is under the finger`);
                // The hand is below the finger: where the loupe fits above, it is there.
                if (finger.y - (seen.bottom - seen.top) - 2 * Fingertip >= 0)
                    assert.ok(seen.bottom <= finger.y - Fingertip, `${what}: the loupe at ${JSON.stringify(seen)} is under the hand`);
                await assertStill(page, screen, what);
            }
            await fingers.lift();
            assert.equal(await loupe(page), null, `${screenName}: the loupe stayed after the finger lifted`);
        });
    }
});

test('the loupe goes when the browser cancels the touch; a second finger neither takes it nor ends it, and a pinch on the drawing zooms nothing', async () => {
    await onDevice(Tablet, async (page, fingers) => {
        const { box, width, named } = await drawing(page);
        const label = async () => (await loupe(page))?.readout ?? null;

        await fingers.down(atPixel(box, width, [20, 20]));
        await fingers.move(atPixel(box, width, [40, 40]));
        assert.deepEqual(await label(), named(40, 40), 'the loupe did not follow the finger');
        await fingers.cancel();
        assert.equal(await label(), null, 'the loupe stayed after the touch was cancelled');

        const first = [30, 100];
        await fingers.down(atPixel(box, width, [10, 100]));
        await fingers.move(atPixel(box, width, first));
        await fingers.down(atPixel(box, width, first), atPixel(box, width, [120, 300], 2));
        assert.deepEqual(await label(), named(...first), 'a second finger took the loupe');
        // The two fingers apart, as a pinch that would zoom the page.
        for (let step = 1; step <= 5; ++step)
            await fingers.move(atPixel(box, width, [30, 100 - 15 * step]), atPixel(box, width, [120, 300 + 20 * step], 2));
        assert.deepEqual(await label(), named(30, 25), 'the loupe left the first finger');
        await assertStill(page, Tablet, 'a pinch on the drawing area');
        await fingers.lift(atPixel(box, width, [120, 400], 2));
        assert.deepEqual(await label(), named(30, 25), 'the second finger\'s lifting ended the loupe');
        await fingers.move(atPixel(box, width, [60, 200]));
        assert.deepEqual(await label(), named(60, 200), 'the loupe no longer follows the first finger');
        await fingers.lift();
        assert.equal(await label(), null, 'the loupe stayed after the last finger lifted');
    });
});
