// The page's window as the desktop's after start-up: places, texts, hints, sliders, selectors,
// focus order and colours, in the folder build over HTTP and in the single file from file://.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { pick } from './form.mjs';
import { openFolderBuild, openPage, repoRoot, webDir } from './harness.mjs';

// The desktop's places (tst_form's layout rows); -1: not fixed by the layout.
const places = JSON.parse(readFileSync(join(repoRoot, 'tests', 'data', 'layout.json'), 'utf8'));
// Shown only while a line command is chosen.
const lineReadouts = ['Label14', 'Label15'];

const texts = {
    Label1: 'Váš úkol:',
    Label9: 'Komentář:',
    Label3: 'Grafické okno:',
    Label2: 'Příkazy programovacího jazyka Delphi:',
    Label10: 'X0 = 10',
    Label11: 'Y0 = 10',
    Label12: 'X1 = 140',
    Label13: 'Y1 = 240',
};

const hints = {
    SpeedButton4: 'Přechod na začátek',
    SpeedButton3: 'Přechod na předcházející úlohu',
    SpeedButton1: 'Nevyužito',
    SpeedButton2: 'Nevyužito',
    SpeedButton5: 'Přechod na následující úlohu',
    TrackBar2: 'Nastavení první x-ové souřadnice',
    TrackBar3: 'Nastavení první y-ové souřadnice',
    TrackBar4: 'Nastavení druhé x-ové souřadnice',
    TrackBar5: 'Nastavení druhé y-ové souřadnice',
    Edit1: 'Obecný tvar příkazu',
    Edit2: 'Konkrétní tvar příkazu',
    Image1: 'Grafická interpretace příkazů',
    Memo1: 'Popis úkolu a místo pro zobrazení grafické procedury',
};

// ComboBox1 .. ComboBox10: the text shown and hinted while nothing is chosen.
const prompts = [
    'Základní grafické příkazy', 'Volba barvy čáry (pera):', 'Volba typu čáry:',
    'Volba tloušťky čáry:', 'Volba barvy výplňe (štětce):', 'Volba stylu štětce (výplňe):',
    'Volba fontu písma:', 'Volba stylu písma:', 'Volba barvy písma:', 'Volba velikosti písma:',
];
const FontSelector = 6;

const sliders = [
    { name: 'TrackBar2', max: 150, ticks: 10, start: 10 },
    { name: 'TrackBar3', max: 300, ticks: 20, start: 10 },
    { name: 'TrackBar4', max: 150, ticks: 10, start: 140 },
    { name: 'TrackBar5', max: 300, ticks: 20, start: 240 },
];

const selectorNames = prompts.map((_, i) => `ComboBox${i + 1}`);
const tabOrder = ['Memo1', 'Memo2', 'Edit1', 'TrackBar2', 'TrackBar3', 'TrackBar4', 'TrackBar5',
                  'Edit2', ...selectorNames, 'Image1'];

const command = 'rgb(255, 255, 180)', pen = 'rgb(200, 200, 140)', brush = 'rgb(220, 220, 160)',
    font = 'rgb(235, 235, 190)';
const backgrounds = {
    Edit1: command, ComboBox1: command, ComboBox2: pen, ComboBox3: pen, ComboBox4: pen,
    ComboBox5: brush, ComboBox6: brush, ComboBox7: font, ComboBox8: font, ComboBox9: font,
    ComboBox10: font,
};

// Each control's box in Form1's own pixels (the page may scale Form1 to fit); a selector is its
// field and its arrow button together, as the desktop's is one control. null: not rendered.
function measure(page, names) {
    return page.evaluate((names) => {
        const form = document.getElementById('Form1').getBoundingClientRect();
        const scale = form.width / 800;
        const boxes = {};
        for (const name of names) {
            const parts = [name, `${name}-arrow`].map((id) => document.getElementById(id))
                .filter((e) => e && e.getClientRects().length > 0)
                .map((e) => e.getBoundingClientRect());
            if (parts.length === 0) {
                boxes[name] = null;
                continue;
            }
            const left = Math.min(...parts.map((r) => r.left)), top = Math.min(...parts.map((r) => r.top));
            const right = Math.max(...parts.map((r) => r.right)), bottom = Math.max(...parts.map((r) => r.bottom));
            boxes[name] = { x: (left - form.left) / scale, y: (top - form.top) / scale,
                            w: (right - left) / scale, h: (bottom - top) / scale };
        }
        return boxes;
    }, names);
}

// Off by more than half a pixel, which a scaled page's rounding may take, in any side it fixes.
const misplaced = (box, place) => ['x', 'y', 'w', 'h'].some((key) => place[key] >= 0 && Math.abs(box[key] - place[key]) > 0.5);

const backgroundsOf = (page) => page.evaluate((names) => Object.fromEntries(names.map((name) => {
    const style = getComputedStyle(document.getElementById(name));
    return [name, { background: style.backgroundColor, color: style.color }];
})), Object.keys(backgrounds));

let browser, server, engine, closeAll;
before(async () => ({ browser, server, engine, close: closeAll } = await openFolderBuild({ withEngine: true })));
after(() => closeAll?.());

const builds = [
    ['folder build over HTTP', () => server.url],
    ['single file from file://', () => pathToFileURL(join(webDir, 'tvarolab.html')).href],
];
for (const [build, url] of builds) {
    describe(build, () => {
        let page;
        before(async () => {
            page = await openPage(browser, url());
        });
        after(() => page?.close());

        test('starts up without errors', async () => {
            assert.equal(await page.getAttribute('html', 'data-state'), 'ready');
            assert.deepEqual(page.errors, []);
        });

        // The window's outer size is 800 x 600, as the desktop's; Form1 is its client area, 800
        // wide under the page's caption bar, which takes the rest.
        test('the window is 800 x 600 at its scale, Form1 its client area', async () => {
            const sizes = await page.evaluate(() => {
                const outer = document.getElementById('Window').getBoundingClientRect();
                const client = document.getElementById('Form1').getBoundingClientRect();
                const scale = outer.width / 800;
                return { outer: outer.height / scale, width: client.width / scale,
                         bottom: (client.bottom - outer.top) / scale, clientHeight: client.height / scale };
            });
            assert.ok(Math.abs(sizes.outer - 600) <= 0.5, `the window is ${sizes.outer} high`);
            assert.ok(Math.abs(sizes.width - 800) <= 0.5, `Form1 is ${sizes.width} wide`);
            assert.ok(Math.abs(sizes.bottom - 600) <= 0.5, `Form1 ends at ${sizes.bottom}`);
            assert.ok(sizes.clientHeight >= 564, `Form1 is ${sizes.clientHeight} high: no room for the button bar`);
        });

        test('every control in its place', async () => {
            const boxes = await measure(page, places.map((p) => p.name));
            const wrong = [];
            for (const place of places) {
                const box = boxes[place.name];
                if (lineReadouts.includes(place.name)) {
                    if (box)
                        wrong.push(`${place.name} is shown at start-up`);
                } else if (!box) {
                    wrong.push(`${place.name} is not rendered`);
                } else if (misplaced(box, place)) {
                    wrong.push(`${place.name} at ${JSON.stringify(box)}, expected ${JSON.stringify(place)}`);
                }
            }
            assert.deepEqual(wrong, []);
        });

        test('labels show their texts; the line readouts are hidden', async () => {
            const shown = await page.evaluate((names) => Object.fromEntries(names.map((name) => {
                const e = document.getElementById(name);
                return [name, getComputedStyle(e).display === 'none' ? null : e.textContent];
            })), [...Object.keys(texts), ...lineReadouts]);
            assert.deepEqual(shown, { ...texts, Label14: null, Label15: null });
        });

        test('hints and prompts are titles and accessible names', async () => {
            const expected = { ...hints };
            selectorNames.forEach((name, i) => { expected[name] = prompts[i]; });
            const actual = await page.evaluate((names) => Object.fromEntries(names.map((name) => {
                const e = document.getElementById(name);
                return [name, { title: e.title, label: e.getAttribute('aria-label') }];
            })), Object.keys(expected));
            for (const [name, hint] of Object.entries(expected))
                assert.deepEqual(actual[name], { title: hint, label: hint }, name);
        });

        test('sliders: range, step, ticks and start position', async () => {
            for (const slider of sliders) {
                const actual = await page.evaluate((name) => {
                    const e = document.getElementById(name);
                    // Tick marks as a list of positions, or as their frequency.
                    const every = Number(e.dataset.tickFrequency);
                    const ticks = e.list ? [...e.list.options].map((o) => o.value)
                        : every > 0 ? Array.from({ length: Math.floor(e.max / every) + 1 }, (_, i) => String(i * every))
                        : null;
                    return { type: e.type, min: e.min, max: e.max, step: e.step, value: e.value, ticks };
                }, slider.name);
                const ticks = [];
                for (let at = 0; at <= slider.max; at += slider.ticks)
                    ticks.push(String(at));
                assert.deepEqual(actual, { type: 'range', min: '0', max: String(slider.max), step: '1',
                                           value: String(slider.start), ticks }, slider.name);
            }
        });

        test('selectors show their prompts, nothing chosen, the engine\'s items in order', async () => {
            const actual = await page.evaluate((names) => names.map((name) => {
                const field = document.getElementById(name);
                const list = document.getElementById(field.getAttribute('aria-controls'));
                const options = [...list.querySelectorAll('[role="option"]')];
                return {
                    role: field.getAttribute('role'),
                    value: field.value,
                    listRole: list.getAttribute('role'),
                    items: options.map((o) => o.textContent),
                    chosen: options.filter((o) => o.getAttribute('aria-selected') === 'true').length,
                };
            }), selectorNames);
            actual.forEach((selector, i) => {
                const { items, ...rest } = selector;
                assert.deepEqual(rest, { role: 'combobox', value: prompts[i], listRole: 'listbox', chosen: 0 },
                                 selectorNames[i]);
                if (i !== FontSelector)
                    assert.deepEqual(items, engine.itemTexts(i), selectorNames[i]);
            });
            // The installed fonts' rule: Default among them, no duplicates, sorted without case.
            const fonts = actual[FontSelector].items;
            assert.ok(fonts.includes('Default'), `no Default among ${fonts}`);
            const sorted = [...new Set(fonts)].sort((a, b) => a.toLowerCase().localeCompare(b.toLowerCase()));
            assert.deepEqual(fonts, sorted);
        });

        test('backgrounds of the command field and the selectors', async () => {
            const actual = await backgroundsOf(page);
            for (const [name, background] of Object.entries(backgrounds))
                assert.equal(actual[name].background, background, name);
        });

        test('Memo1 has the focus; Tab walks the desktop\'s order', async () => {
            const visited = [await page.evaluate(() => document.activeElement?.id)];
            for (let i = 1; i < tabOrder.length; ++i) {
                await page.keyboard.press('Tab');
                visited.push(await page.evaluate(() => document.activeElement?.id));
            }
            assert.deepEqual(visited, tabOrder);
        });

        test('the line readouts\' places once a line command shows them', async () => {
            await pick(page, 'ComboBox1', 1);
            const boxes = await measure(page, lineReadouts);
            for (const place of places.filter((p) => lineReadouts.includes(p.name))) {
                const box = boxes[place.name];
                assert.ok(box && !misplaced(box, place), `${place.name} at ${JSON.stringify(box)}, expected ${JSON.stringify(place)}`);
            }
        });
    });
}

// On a dark desktop the command field and the selectors keep the lesson's light colours and
// black text.
test('dark colour scheme keeps the light selectors', async () => {
    const page = await openPage(browser, server.url, { colorScheme: 'dark' });
    try {
        for (const [name, { background, color }] of Object.entries(await backgroundsOf(page)))
            assert.deepEqual({ background, color }, { background: backgrounds[name], color: 'rgb(0, 0, 0)' }, name);
    } finally {
        await page.close();
    }
});
