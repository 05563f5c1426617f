// The credit banner as the student sees it, tick by tick on the page's own clock (paused from
// the start and stepped 100 ms at a time): one character a tick in its cell at x = 8 x position,
// y = 550, the first cycle in the window's text colour, every later cycle in one shade of red.
// The characters and their places come from the engine in Node.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { loadEngine } from '../wasm/engine.mjs';
import { engineFile, launch, openPage, serve, webDir } from './harness.mjs';
import { screenPicture } from './pictures.mjs';

const Tick = 100;
const BannerTop = 550; // the window's height less 50
// The strip looked at, in Form1's pixels: left of the first cell to right of the last, from a
// little above the cells' rows to below a line of text.
const Strip = { left: 0, top: BannerTop - 4, width: 8 * 22 + 8, height: 24 };

let browser, server, cells;
before(async () => {
    browser = await launch();
    server = await serve(join(webDir, 'tvarolab'));
    const engine = await loadEngine(engineFile);
    const banner = new engine.Banner();
    cells = Array.from({ length: 20 }, () => banner.step());
    banner.delete();
});
after(async () => {
    await browser?.close();
    await server?.close();
});

// The page with its clock paused before it starts: no tick runs until the test steps it.
async function pausedPage(options = {}) {
    const page = await openPage(browser, options.url ?? server.url, {
        ...options,
        before: async (page) => {
            await page.clock.install({ time: Date.UTC(2026, 0, 5, 8) });
            await page.clock.pauseAt(Date.UTC(2026, 0, 5, 8, 0, 1));
        },
    });
    const scale = await page.evaluate(() => document.getElementById('Form1').getBoundingClientRect().width / 800);
    page.strip = async () => {
        const form = await page.evaluate(() => {
            const r = document.getElementById('Form1').getBoundingClientRect();
            return { x: r.left, y: r.top };
        });
        const shot = await screenPicture(page, { clip: {
            x: form.x + Strip.left * scale, y: form.y + Strip.top * scale,
            width: Strip.width * scale, height: Strip.height * scale } });
        return inkOf(shot, scale);
    };
    return page;
}

// The strip's ink: every pixel of the strip's rows that stands out from the strip's own colour,
// the one most pixels of the cells' first rows have. Places are Form1's pixels.
function inkOf(shot, scale) {
    const at = (x, y) => Array.from(shot.data.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3));
    const counts = new Map();
    const firstRow = Math.round((BannerTop - Strip.top) * scale);
    for (let y = firstRow; y < firstRow + 10 * scale; ++y) {
        for (let x = 0; x < shot.width; ++x) {
            const colour = at(x, y).join();
            counts.set(colour, (counts.get(colour) ?? 0) + 1);
        }
    }
    const background = [...counts].reduce((a, b) => (b[1] > a[1] ? b : a))[0].split(',').map(Number);
    const pixels = [];
    for (let y = 0; y < shot.height; ++y) {
        // Rows of another colour are not the strip's: on a dark desktop the window around it.
        let face = 0;
        for (let x = 0; x < shot.width; ++x)
            face += at(x, y).join() === background.join();
        if (face < shot.width / 4)
            continue;
        for (let x = 0; x < shot.width; ++x) {
            const colour = at(x, y);
            const distance = colour.reduce((sum, c, k) => sum + Math.abs(c - background[k]), 0);
            if (distance > 30)
                pixels.push({ x: Strip.left + x / scale, y: Strip.top + y / scale, colour, distance });
        }
    }
    return { background, pixels, shot };
}

// The cell of the character at x: its 8 pixels from x and the height of a line of text below the
// banner's top; with overhang 1, a pixel more each side, which a glyph's edge may reach; with -1,
// the cell's inside, where no neighbour's edge reaches.
const inCell = (x, overhang = 1) => (p) => p.x >= x - overhang && p.x < x + 8 + overhang &&
    p.y >= BannerTop - 1 && p.y < BannerTop + 18;
const blankAt = (i) => cells[i].character.trim() === '';
const key = (p) => `${Math.round(p.x * 4)},${Math.round(p.y * 4)}`;

// What one tick changed: the pixels whose colour differs between the two looks, either way.
function changed(before, after) {
    const was = new Map(before.pixels.map((p) => [key(p), p.colour.join()]));
    const is = new Map(after.pixels.map((p) => [key(p), p.colour.join()]));
    const out = [];
    for (const p of after.pixels)
        if (was.get(key(p)) !== p.colour.join())
            out.push(p);
    for (const p of before.pixels)
        if (!is.has(key(p)))
            out.push(p);
    return out;
}

// The ink colour of one cycle: its strongest pixel, the one farthest from the strip's colour.
const strongest = (pixels) => pixels.reduce((a, b) => (b.distance > a.distance ? b : a)).colour;

// Runs the ticks of a cycle from character `from` on (0: the first), checking that each touches
// its own cell alone and, where every character is new on the strip, that each but the blanks
// leaves ink; returns the strip at the end.
async function cycle(page, label, { from = 0, everyCharacterShows = false } = {}) {
    let look = await page.strip();
    for (let i = from; i < cells.length; ++i) {
        await page.clock.runFor(Tick);
        const next = await page.strip();
        const fresh = changed(look, next);
        const tick = `${label}, tick ${i + 1} (${JSON.stringify(cells[i].character)} at x = ${cells[i].x})`;
        assert.deepEqual(fresh.filter((p) => !inCell(cells[i].x)(p)).slice(0, 5).map((p) => [p.x, p.y]), [],
                         `${tick} changed pixels outside its cell`);
        if (everyCharacterShows)
            assert.equal(fresh.length > 0, !blankAt(i), `${tick}: ink or not`);
        look = next;
    }
    return look;
}

function assertCellsInked(look, label) {
    const inked = cells.map((cell) => look.pixels.some(inCell(cell.x, -1)));
    assert.deepEqual(inked, cells.map((_, i) => !blankAt(i)),
                     `${label}: the cells with ink, for the characters ${JSON.stringify(cells.map((c) => c.character).join(''))}`);
}

// A grey or a red: green and blue alike, as black and every red of the banner have them.
const redOrGrey = ([r, g, b]) => Math.abs(g - b) <= 12 && r >= g - 12;

// Dark text on a light strip, on a dark desktop too: every shade of red reads on it.
function assertFirstCycleColours(look) {
    const [r, g, b] = strongest(look.pixels);
    assert.ok(Math.max(r, g, b) <= 96 && Math.max(r, g, b) - Math.min(r, g, b) <= 24,
              `the first cycle's ink is rgb(${r}, ${g}, ${b})`);
    assert.ok(Math.min(...look.background) >= 160, `the strip is rgb(${look.background}), not a light face`);
}

describe('the banner, tick by tick', () => {
    let page;
    before(async () => {
        page = await pausedPage();
    });
    after(() => page?.close());

    test('nothing is drawn before the first tick, and the first tick draws the blank', async () => {
        assert.deepEqual((await page.strip()).pixels.slice(0, 5), [], 'ink before the first tick');
        await page.clock.runFor(Tick);
        assert.deepEqual((await page.strip()).pixels.slice(0, 5), [], 'ink after the blank');
    });

    test('the first cycle: one character a tick, each in its cell, in the window\'s text colour', async () => {
        const look = await cycle(page, 'the first cycle', { from: 1, everyCharacterShows: true });
        assertCellsInked(look, 'after the first cycle');
        assertFirstCycleColours(look);
    });

    test('each later cycle rewrites the text in a red of its own', async () => {
        const shades = [];
        for (let n = 2; n <= 5; ++n) {
            const look = await cycle(page, `cycle ${n}`);
            assertCellsInked(look, `after cycle ${n}`);
            const ink = strongest(look.pixels);
            assert.ok(redOrGrey(ink), `cycle ${n}'s ink is rgb(${ink}), not a red`);
            shades.push(ink);
        }
        // A new shade of 256 each cycle: four cycles in one would be a banner that keeps its colour.
        const distinct = new Set(shades.map(([r, g]) => Math.round((r - g) / 16)));
        assert.ok(distinct.size >= 2, `four cycles all in rgb(${shades[0]})`);
    });
});

test('on a dark desktop the banner keeps its light strip and dark first cycle', async () => {
    const page = await pausedPage({ colorScheme: 'dark' });
    try {
        await page.clock.runFor(Tick * cells.length);
        const look = await page.strip();
        assertCellsInked(look, 'after 20 ticks');
        assertFirstCycleColours(look);
    } finally {
        await page.close();
    }
});

test('the banner runs when the set-up was cut short by a missing glyph', async () => {
    const cutShort = await serve(join(webDir, 'tvarolab'), { omit: ['Pocatek.bmp'] });
    const page = await pausedPage({ url: cutShort.url });
    try {
        assert.equal(await page.getAttribute('html', 'data-state'), 'cut-short');
        await page.clock.runFor(Tick * cells.length);
        assertCellsInked(await page.strip(), 'after 20 ticks');
    } finally {
        await page.close();
        await cutShort.close();
    }
});

test('a change of the desktop\'s scheme keeps what the banner has written', async () => {
    const page = await pausedPage();
    // The window's own colour, right of the banner and below the memo, where no control is.
    const face = async () => {
        const form = await page.evaluate(() => document.getElementById('Form1').getBoundingClientRect());
        const scale = form.width / 800;
        const shot = await screenPicture(page, { clip: { x: form.x + 700 * scale, y: form.y + 560 * scale, width: 1, height: 1 } });
        return Array.from(shot.data.subarray(0, 3));
    };
    try {
        await page.clock.runFor(Tick * (cells.length + 5)); // a cycle and a quarter
        for (const [colorScheme, dark] of [['dark', true], ['light', false]]) {
            await page.emulateMedia({ colorScheme });
            // The page takes the change at its next frame, which its paused clock does not hold up.
            const deadline = Date.now() + 5000;
            while ((Math.max(...await face()) < 128) !== dark && Date.now() < deadline)
                await new Promise((done) => setTimeout(done, 50));
            assert.equal(Math.max(...await face()) < 128, dark, `the window is rgb(${await face()}) on a ${colorScheme} desktop`);
            const look = await page.strip();
            assertCellsInked(look, `turned ${colorScheme}`);
            assert.ok(Math.min(...look.background) >= 160, `turned ${colorScheme}, the strip is rgb(${look.background})`);
        }
    } finally {
        await page.close();
    }
});
