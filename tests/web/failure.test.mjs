// A button glyph that cannot be loaded ends the set-up where the desktop's ends: the error in an
// alert dialog naming the file, the buttons before it with their glyphs, nothing after it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { buttonColours } from './form.mjs';
import { launch, openPage, repoRoot, serve, webDir } from './harness.mjs';

const folder = join(webDir, 'tvarolab');
// Left to right, in the order the set-up loads them, with the colour each glyph is drawn in.
const bar = [
    { button: 'SpeedButton4', glyph: 'Pocatek.bmp', colour: 'blue' },
    { button: 'SpeedButton3', glyph: 'KrokZpet.bmp', colour: 'blue' },
    { button: 'SpeedButton1', glyph: 'Spustit.bmp', colour: 'green' },
    { button: 'SpeedButton2', glyph: 'Zastavit.bmp', colour: 'red' },
    { button: 'SpeedButton5', glyph: 'KrokVpred.bmp', colour: 'blue' },
];
const hinted = ['SpeedButton4', 'SpeedButton5', 'TrackBar2', 'Edit1', 'Edit2', 'Image1', 'Memo1', 'ComboBox1'];
const selectors = Array.from({ length: 10 }, (_, i) => `ComboBox${i + 1}`);

const message = (glyph, reason) => `Soubor "${glyph}" nelze načíst: ${reason}.`;
const missing = 'soubor neexistuje', notABitmap = 'není to platný obrázek BMP',
    incomplete = 'soubor je neúplný';

// The same bytes every run.
function noise(length) {
    const bytes = Buffer.alloc(length);
    for (let i = 0, seed = 12345; i < length; ++i) {
        seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
        bytes[i] = seed >>> 24;
    }
    return bytes;
}
const bitmap = readFileSync(join(repoRoot, 'resources', 'Spustit.bmp'));

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser?.close());

// Opens the folder build with the glyphs changed, and returns what the page shows.
async function shown(options) {
    const server = await serve(folder, options);
    const page = await openPage(browser, server.url);
    try {
        const state = await page.evaluate(({ hinted, selectors }) => {
            const dialog = document.getElementById('ErrorDialog');
            const optionsOf = (name) => {
                const list = document.getElementById(document.getElementById(name).getAttribute('aria-controls'));
                return list ? list.querySelectorAll('[role="option"]').length : 0;
            };
            return {
                state: document.documentElement.dataset.state,
                dialog: dialog && dialog.open
                    ? { role: dialog.getAttribute('role'), text: dialog.textContent } : null,
                hints: hinted.filter((name) => document.getElementById(name).title !== ''),
                selectors: selectors.map((name) => [document.getElementById(name).value, optionsOf(name)]),
                memos: [document.getElementById('Memo1').value, document.getElementById('Memo2').value],
                edit1: document.getElementById('Edit1').value,
            };
        }, { hinted, selectors });
        state.glyphs = await buttonColours(page, bar.map((b) => b.button));
        state.thrown = page.errors.filter((e) => !e.startsWith('Failed to load resource'));
        return state;
    } finally {
        await page.close();
        await server.close();
    }
}

// Each glyph's strongest colour, or none for a button without one.
const colourOf = ({ red, green, blue }) => {
    const [name, count] = Object.entries({ red, green, blue }).sort((a, b) => b[1] - a[1])[0];
    return count >= 12 ? name : 'none';
};

function assertCutShort(state, loaded, text) {
    assert.equal(state.state, 'cut-short');
    assert.equal(state.dialog?.role, 'alertdialog', 'no alert dialog open');
    assert.ok(state.dialog.text.includes(text), `the dialog says ${JSON.stringify(state.dialog.text)}`);
    assert.deepEqual(state.glyphs.map(colourOf),
                     bar.map(({ colour }, i) => (i < loaded ? colour : 'none')));
    assert.deepEqual(state.hints, [], 'hints set after a failed glyph');
    assert.deepEqual(state.selectors, selectors.map(() => ['', 0]), 'selectors filled');
    assert.deepEqual(state.memos, ['', ''], 'the memos written');
    assert.equal(state.edit1, '', 'an update pass ran');
    assert.deepEqual(state.thrown, [], 'the set-up threw');
}

test('every glyph there: all shown, their background transparent, no dialog', async () => {
    const state = await shown();
    assert.equal(state.state, 'ready');
    assert.equal(state.dialog, null);
    assert.deepEqual(state.glyphs.map(colourOf), bar.map(({ colour }) => colour));
    assert.deepEqual(state.glyphs.map((c) => c.magenta), bar.map(() => 0), 'magenta background shown');
    assert.deepEqual(state.thrown, []);
});

for (const [i, { glyph }] of bar.entries()) {
    test(`${glyph} missing: set-up ends there`, async () => {
        assertCutShort(await shown({ omit: [glyph] }), i, message(glyph, missing));
    });
}

const broken = [
    { name: 'random bytes', glyph: 'Pocatek.bmp', bytes: noise(bitmap.length), reason: notABitmap },
    { name: 'a PNG renamed', glyph: 'KrokZpet.bmp',
      bytes: readFileSync(join(repoRoot, 'resources', 'tvarolab.png')), reason: notABitmap },
    { name: 'a bitmap cut short', glyph: 'Spustit.bmp', bytes: bitmap.subarray(0, bitmap.length >> 1),
      reason: incomplete },
    { name: 'an empty file', glyph: 'KrokVpred.bmp', bytes: Buffer.alloc(0), reason: notABitmap },
];
for (const { name, glyph, bytes, reason } of broken) {
    test(`${glyph} is ${name}: the dialog names it`, async () => {
        const loaded = bar.findIndex((b) => b.glyph === glyph);
        assertCutShort(await shown({ replace: { [glyph]: bytes } }), loaded, message(glyph, reason));
    });
}
