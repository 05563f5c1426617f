// The page beside the desktop window: seeded random student walks, each replayed through the
// real desktop window (replay_walk) and through the page's DOM as a student drives it, compared
// state by state: every text, the line readouts' visibility, the selections, the drawing area's
// pixels and the aids over it (the sentence on an empty picture, the picture in words, the points
// and the grid as the picture's menu toggles them). The text command's glyphs come from each
// window's own fonts, so its states are compared outside the text's cell.
//
// The seed is printed; TVAROLAB_WALK_SEED=<seed> replays the same walks.
import assert from 'node:assert/strict';
import { randomInt } from 'node:crypto';
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launch, openPage, serve, webDir } from './harness.mjs';
import { pageItems, pageStep, replayOnDesktop, requireReplayWalk } from './walks.mjs';

const walkCount = 6;
const stepsPerWalk = 40;
const width = 150, height = 425;
// How far a glyph may reach left of its cell.
const Overhang = 2;

function chooseSeed() {
    const given = process.env.TVAROLAB_WALK_SEED;
    if (given === undefined || given === '')
        return randomInt(2 ** 32);
    const seed = Number(given);
    if (!Number.isInteger(seed) || seed < 0 || seed >= 2 ** 32)
        throw new Error(`TVAROLAB_WALK_SEED must be a whole number from 0 to 4294967295, not "${given}"`);
    return seed;
}
const seed = chooseSeed();
console.log(`side_by_side: seed ${seed} (TVAROLAB_WALK_SEED=${seed} replays these walks)`);

// mulberry32: small, and the same sequence wherever the test runs.
function generator(seed) {
    let a = seed >>> 0;
    const next = () => {
        a = (a + 0x6D2B79F5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const below = (n) => Math.floor(next() * n);
    return { below, chance: (p) => next() < p, one: (list) => list[below(list.length)] };
}

const sliderMaxima = [150, 300, 150, 300];
const buttons = ['SpeedButton1', 'SpeedButton2', 'SpeedButton3', 'SpeedButton4', 'SpeedButton5'];
const FontSelector = 7;

// What students type, Czech and odd: markup, quotes, the listing's own syntax, characters outside
// the basic plane, combining marks, right-to-left script, a no-break space, long runs.
const typedTexts = [
    'Žluťoučký kůň úpěl ďábelské ódy',
    'ěščřžýáíéúůňťď ĚŠČŘŽÝÁÍÉÚŮŇŤĎ',
    'x',
    '   ',
    ' mezery okolo ',
    '´text´ \'apostrof\' "uvozovky" „české“ ‚jednoduché‘',
    '<b>tučně</b> &amp; &lt;script&gt;',
    'form1.image1.canvas.pen.color:=clred;',
    'end; begin { komentář } (* další *) // řádek',
    '😀🎨 barvy',
    'e\u0301 a\u030c (kombinující znaménka)',
    'שלום עולם',
    'a\u00a0b pevná\u00a0mezera',
    '%s %d {0} $1 \\n \\u0000',
    'ž'.repeat(120),
    '0123456789',
    '-1',
];
const alphabet = [...'aábcčdďeéěfghiíjklmnňoóprřsštťuúůvwxyýzžAÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ0123456789 .,;:-_()[]´\'"+*/=<>&#@!?'];

// One walk of student steps. items: each selector's item texts as the page lists them;
// fonts: the font items both windows offer.
function makeWalk(random, items, fonts) {
    const emptied = new Set(); // selectors whose field the walk has emptied since their last pick
    const text = (selector) => {
        const roll = random.below(10);
        if (roll < 5)
            return random.one(typedTexts);
        if (roll < 8)
            return Array.from({ length: 1 + random.below(16) }, () => random.one(alphabet)).join('');
        const item = random.one(items[selector - 1].length ? items[selector - 1] : ['']);
        return random.chance(0.5) ? item : item.slice(0, random.below(item.length + 1));
    };
    const walk = [];
    while (walk.length < stepsPerWalk) {
        const kind = random.below(100);
        if (kind < 30) {
            const slider = random.below(4);
            const value = random.one([0, sliderMaxima[slider], random.below(sliderMaxima[slider] + 1),
                                      random.below(sliderMaxima[slider] + 1)]);
            walk.push({ slider, value });
        } else if (kind < 55) {
            // The command most often: it decides what is drawn.
            let selector = random.chance(0.4) ? 1 : 1 + random.below(10);
            if (selector === FontSelector)
                selector = 1;
            walk.push({ pick: selector, index: random.below(items[selector - 1].length) });
            emptied.delete(selector);
        } else if (kind < 65) {
            if (random.chance(0.7) && fonts.length) {
                walk.push({ pickText: FontSelector, text: random.one(fonts) });
                emptied.delete(FontSelector);
            } else {
                const selector = 1 + random.below(10);
                if (selector === FontSelector)
                    continue;
                walk.push({ pickText: selector, text: random.one(items[selector - 1]) });
                emptied.delete(selector);
            }
        } else if (kind < 80) {
            const selector = 1 + random.below(10);
            const typed = text(selector);
            // Deleting an empty field's nothing is no edit at all on either side.
            if (typed === '' && emptied.has(selector))
                continue;
            if (typed === '')
                emptied.add(selector);
            walk.push({ type: selector, text: typed });
        } else if (kind < 88) {
            walk.push({ edit2: random.chance(0.1) ? '' : text(1) });
        } else if (kind < 95) {
            walk.push({ button: random.chance(0.2) ? random.one(buttons.slice(0, 2))
                                                   : random.one(buttons.slice(2)) });
        } else {
            walk.push({ toggle: random.chance(0.6) ? 'ShowPoints' : 'ShowGrid' });
        }
    }
    return walk;
}

// FNV-1a, 64 bits, in two 32-bit halves: the prime is 2^40 + 0x1b3. Run in the page as well.
function fnv1a64(bytes) {
    let hi = 0xcbf29ce4, lo = 0x84222325;
    for (let i = 0; i < bytes.length; ++i) {
        lo = (lo ^ bytes[i]) >>> 0;
        const low = lo * 0x1b3;
        const newLo = low % 0x100000000;
        hi = (Math.imul(hi, 0x1b3) + (low - newLo) / 0x100000000 + (lo << 8)) >>> 0;
        lo = newLo;
    }
    return hi.toString(16).padStart(8, '0') + lo.toString(16).padStart(8, '0');
}

// The page's state, read as replay_walk writes the desktop's. The pixels come as their hash;
// bytes() fetches them, before the next step.
async function pageState(page) {
    // What a student sees is what the next frame shows.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    const read = (fnv1a64) => {
        const $ = (id) => document.getElementById(id);
        const texts = {};
        for (let n = 10; n <= 15; ++n)
            texts[`Label${n}`] = $(`Label${n}`).textContent;
        for (const name of ['Edit1', 'Edit2', 'Memo1', 'Memo2'])
            texts[name] = $(name).value;
        const selected = {};
        for (let n = 1; n <= 10; ++n) {
            const field = $(`ComboBox${n}`);
            texts[`ComboBox${n}`] = field.value;
            const options = [...$(field.getAttribute('aria-controls')).querySelectorAll('[role="option"]')];
            selected[`ComboBox${n}`] = options.findIndex((o) => o.getAttribute('aria-selected') === 'true');
        }
        const visible = {};
        for (const name of ['Label14', 'Label15'])
            visible[name] = $(name).getClientRects().length > 0;
        const pixels = fnv1a64($('Image1').getContext('2d').getImageData(0, 0, 150, 425).data);
        const reason = $('EmptyReason');
        const aids = { emptyReason: reason.hidden ? null : reason.textContent,
                       description: $('Image1Description').textContent,
                       overlay: JSON.parse($('Image1Aids').dataset.geometry) };
        return { texts, visible, selected, pixels, aids };
    };
    // As source text, so that the page's content security policy has no say over the hash.
    const state = await page.evaluate(`(${read})(${fnv1a64})`);
    state.bytes = async () => Buffer.from(await page.evaluate(() => {
        const data = document.getElementById('Image1').getContext('2d').getImageData(0, 0, 150, 425).data;
        let binary = '';
        for (let at = 0; at < data.length; at += 0x8000)
            binary += String.fromCharCode.apply(null, data.subarray(at, at + 0x8000));
        return btoa(binary);
    }), 'base64');
    return state;
}

// The pixel command's colour is random in each window: its numbers are left out of the texts,
// its one point out of the pictures, and the page's point is checked against the numbers it shows.
const pixelCommand = 'form1.image1.canvas.pixels [X0,Y0]:=RGB(R,G,B);';
const pixelStatement = /^form1\.image1\.canvas\.pixels \[(\d+),(\d+)\]:=RGB\((\d+),(\d+),(\d+)\);$/;
const withoutRandomColour = (text) => text.replace(/RGB\(\d+, ?\d+, ?\d+\)/g, 'RGB(R,G,B)');

// Where the pixel command has drawn its point, from the readouts; null for another command or a
// point outside the drawing area.
function pixelPoint(state) {
    if (state.selected.ComboBox1 < 0 || state.texts.Edit1 !== pixelCommand)
        return null;
    const [x, y] = [state.texts.Label10, state.texts.Label11].map((t) => Number(/= (\d+)$/.exec(t)?.[1]));
    return x < width && y < height ? { x, y } : null;
}

const colourAt = (bytes, x, y) => Array.from(bytes.subarray((y * width + x) * 4, (y * width + x) * 4 + 4));

// Where two pictures differ, leaving out the pixels skip(x, y) names.
function pictureDifference(desktop, page, skip = () => false) {
    let count = 0, left = width, top = height, right = -1, bottom = -1;
    const first = [];
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const i = (y * width + x) * 4;
            if (skip(x, y) || (desktop[i] === page[i] && desktop[i + 1] === page[i + 1] &&
                               desktop[i + 2] === page[i + 2] && desktop[i + 3] === page[i + 3]))
                continue;
            ++count;
            left = Math.min(left, x), right = Math.max(right, x);
            top = Math.min(top, y), bottom = Math.max(bottom, y);
            if (first.length < 6)
                first.push(`(${x},${y}) desktop ${colourAt(desktop, x, y)} page ${colourAt(page, x, y)}`);
        }
    }
    return count === 0 ? null
        : `${count === 1 ? '1 pixel differs' : `${count} pixels differ`} in x ${left}..${right}, y ${top}..${bottom}; first ${first.join(', ')}`;
}

// The differences between one desktop state and the page's, as { field, desktop, page } or, for
// pictures, { field, detail }.
// desktopBytes() gives the desktop's pixels, which the state holds only as a hash.
async function differencesOf(desktop, page, fonts, desktopBytes) {
    const found = [];
    const differ = (field, a, b) => {
        if (JSON.stringify(a) !== JSON.stringify(b))
            found.push({ field, desktop: a, page: b });
    };
    for (const [name, text] of Object.entries(desktop.texts)) {
        const [a, b] = [text, page.texts[name]].map((t) => withoutRandomColour(t ?? '(none)'));
        if (a === b)
            continue;
        // A memo's texts are long: the first line that differs.
        const [linesA, linesB] = [a.split('\n'), b.split('\n')];
        let line = 0;
        while (line < linesA.length && line < linesB.length && linesA[line] === linesB[line])
            ++line;
        found.push(linesA.length === 1 && linesB.length === 1 ? { field: `text of ${name}`, desktop: a, page: b }
            : { field: `text of ${name}, line ${line + 1} (of ${linesA.length} on the desktop, ${linesB.length} on the page)`,
                desktop: linesA[line] ?? '(none)', page: linesB[line] ?? '(none)' });
    }
    for (const [name, shown] of Object.entries(desktop.visible))
        differ(`visibility of ${name}`, shown, page.visible[name]);
    for (const [name, index] of Object.entries(desktop.selected)) {
        // The font lists differ between the windows: a font is chosen by its name.
        const chosen = (list, i) => (i < 0 ? -1 : list[i]);
        if (name === `ComboBox${FontSelector}`)
            differ(`selection of ${name}`, chosen(fonts.desktop, index), chosen(fonts.page, page.selected[name]));
        else
            differ(`selection of ${name}`, index, page.selected[name]);
    }

    // The aids: the text command's cell is each window's own fonts', and the pixel command's
    // colour each window's own random one.
    // The overlay's fields in one order, whatever order each window writes them in.
    const aidsOf = ({ emptyReason, description, overlay: { points, grid, marks, box, pen, cell } }) => ({
        emptyReason, description: withoutRandomColour(description),
        overlay: { points, grid, marks, box, pen, cell: desktop.textCell ? 'each window\'s own' : cell },
    });
    if (!desktop.aids) {
        found.push({ field: 'aids', desktop: '(replay_walk reports none)', page: page.aids });
    } else {
        const [a, b] = [aidsOf(desktop.aids), aidsOf(page.aids)];
        for (const name of Object.keys(b))
            differ(`aids: ${name}`, a[name], b[name]);
    }

    const cell = desktop.textCell;
    const point = pixelPoint(desktop);
    if (!cell && !point) {
        if (page.pixels !== desktop.pixels) {
            const bytes = await page.bytes();
            found.push({ field: 'pixels', detail: pictureDifference(await desktopBytes(), bytes) ??
                         `hash ${desktop.pixels} on the desktop, ${page.pixels} on the page, the same bytes` });
        }
        return found;
    }
    const pagePixels = await page.bytes();
    if (cell) {
        const bytes = Buffer.from(desktop.rgba, 'base64');
        assert.equal(fnv1a64(bytes), desktop.pixels, 'replay_walk\'s bytes and their hash disagree');
        // The page's own cell is not in its DOM: the desktop's, widened to the right edge and by
        // 4 pixels down, holds either window's glyphs. A glyph's ink may overhang its cell by a
        // pixel or two on the left too (a bold face made bold, an italic's foot), differently in
        // each rasteriser.
        const [x0, y0, , h] = cell;
        const left = x0 - Overhang;
        const inCell = (x, y) => x >= left && y >= y0 && y < y0 + h + 4;
        const difference = pictureDifference(bytes, pagePixels, inCell);
        if (difference)
            found.push({ field: `pixels outside the text cell [${left}, ${y0}, ${width - left}, ${h + 4}]`,
                         detail: difference });
        return found;
    }
    const named = pixelPoint(page) && pixelStatement.exec(page.texts.Edit2);
    if (named && Number(named[1]) < width && Number(named[2]) < height) {
        const [x, y, r, g, b] = named.slice(1).map(Number);
        differ('the pixel command\'s point in the colour Edit2 names', [r, g, b, 255], colourAt(pagePixels, x, y));
    }
    const difference = pictureDifference(await desktopBytes(), pagePixels,
                                          (x, y) => x === point.x && y === point.y);
    if (difference)
        found.push({ field: `pixels besides the pixel command's point (${point.x},${point.y})`,
                     detail: difference });
    return found;
}

const describeValue = (value) => (typeof value === 'string' && value.length > 400
    ? JSON.stringify(value.slice(0, 400)) + `… (${value.length} characters)` : JSON.stringify(value));

let browser, server, dir;
before(async () => {
    const folder = join(webDir, 'tvarolab');
    if (!existsSync(join(folder, 'index.html')))
        throw new Error(`${folder}/index.html is missing: build the page first`);
    requireReplayWalk();
    browser = await launch();
    server = await serve(folder);
    dir = await mkdtemp(join(tmpdir(), 'tvarolab-walks-'));
});
after(async () => {
    await browser?.close();
    await server?.close();
    if (dir)
        await rm(dir, { recursive: true, force: true });
});

test('seeded student walks leave the page and the desktop window in the same states', async () => {
    const openFresh = async () => {
        const page = await openPage(browser, server.url);
        page.setDefaultTimeout(5000);
        assert.equal(await page.getAttribute('html', 'data-state'), 'ready', page.errors.join('\n'));
        return page;
    };
    const start = await replayOnDesktop(dir, 'start', []);
    const first = await openFresh();
    const items = await pageItems(first);
    await first.close();
    const fonts = { desktop: start.fontItems, page: items[FontSelector - 1] };
    const shared = fonts.desktop.filter((font) => fonts.page.includes(font));

    const random = generator(seed);
    const reports = [];
    let compared = 0, textStates = 0, pixelStates = 0, aidStates = 0;
    for (let w = 0; w < walkCount; ++w) {
        const walk = makeWalk(random, items, shared);
        const desktop = await replayOnDesktop(dir, `walk${w}`, walk);
        let everyPicture = null; // the desktop's bytes of every state, replayed once when needed
        const desktopBytes = (at) => async () => {
            everyPicture ??= await replayOnDesktop(dir, `walk${w}-pixels`, walk, { allPixels: true });
            return Buffer.from(everyPicture.states[at].rgba, 'base64');
        };
        const page = await openFresh();
        let firstDifference = null, differingStates = 0;
        try {
            for (let at = 0; at <= walk.length; ++at) {
                const where = at === 0 ? 'at the start' : `after step ${at} ${JSON.stringify(walk[at - 1])}`;
                if (at > 0) {
                    try {
                        await pageStep(page, walk[at - 1]);
                    } catch (error) {
                        firstDifference ??= `${where}: the page could not take the step: ${error.message}`;
                        break;
                    }
                }
                const found = await differencesOf(desktop.states[at], await pageState(page), fonts,
                                                  desktopBytes(at));
                ++compared;
                textStates += desktop.states[at].textCell ? 1 : 0;
                pixelStates += pixelPoint(desktop.states[at]) ? 1 : 0;
                const overlay = desktop.states[at].aids?.overlay;
                aidStates += overlay && (overlay.points || overlay.grid) ? 1 : 0;
                if (found.length === 0)
                    continue;
                ++differingStates;
                firstDifference ??= `${where}:\n` + found.map(({ field, desktop, page, detail }) =>
                    `    ${field}: ${detail ?? `desktop ${describeValue(desktop)}, page ${describeValue(page)}`}`).join('\n');
            }
            if (page.errors.length)
                reports.push(`walk ${w}: the page reported errors: ${page.errors.join('; ')}`);
        } finally {
            await page.close();
        }
        if (firstDifference)
            reports.push(`walk ${w}, first difference ${firstDifference}` +
                         (differingStates > 1 ? `\n    (${differingStates} states of ${walk.length + 1} differ)` : ''));
    }
    console.log(`side_by_side: compared ${compared} states in ${walkCount} walks of ${stepsPerWalk} steps, ` +
                `${textStates} of them with the text command, ${pixelStates} with the pixel command, ` +
                `${aidStates} with the points or the grid shown; ` +
                `fonts both windows offer: ${shared.join(', ') || 'none'}`);
    assert.ok(reports.length === 0,
              `seed ${seed}: the page and the desktop differ\n${reports.join('\n')}`);
});
