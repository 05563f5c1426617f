// The lesson worked from the keyboard alone: the sliders' keys and the selectors' keys (Up and
// Down on the closed field, Alt+Down for the list, Home, End, Enter, Escape, typing), each step
// checked against the engine in Node for the same choices: the readouts, both command fields,
// both memos and the picture. A key that changes no choice runs no pass; with the pixel command
// chosen every pass draws a new random colour, which shows whether one ran.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { chosen } from './form.mjs';
import { openFolderBuild, openPage } from './harness.mjs';
import { assertSamePicture, canvasPicture, fromEngine } from './pictures.mjs';

const Ellipse = 3, PixelCommand = 4;
const sliders = ['TrackBar2', 'TrackBar3', 'TrackBar4', 'TrackBar5'];
// The pixel command's colour is the engine's random draw, which the page and Node draw apart.
const withoutRandom = (text) => text.replace(/RGB\(\d+,\s*\d+,\s*\d+\)/g, 'RGB(R,G,B)');

let browser, server, engine, closeAll;
before(async () => ({ browser, server, engine, close: closeAll } = await openFolderBuild({ withEngine: true })));
after(() => closeAll?.());

// The student's choices as the test makes them, and what the window must show for them: each
// pass's texts over the last ones, a text the pass leaves out staying as it was.
class Lesson {
    constructor() {
        this.lesson = new engine.Engine();
        this.positions = [10, 10, 140, 240];
        this.selections = Array(10).fill(-1);
        this.shown = { Edit1: '', Edit2: '' };
        this.pass();
    }

    pass() {
        const view = this.lesson.update({ positions: this.positions, selections: this.selections,
                                          edit2: this.shown.Edit2 });
        view.coordinateLabels.forEach((text, i) => { this.shown[`Label${10 + i}`] = text; });
        for (const [name, text] of [['Edit1', view.edit1], ['Edit2', view.edit2]])
            if (text !== null)
                this.shown[name] = text;
        this.shown.Memo1 = view.memo1.join('\n');
        this.shown.Memo2 = view.memo2.join('\n');
        this.picture = fromEngine(this.lesson.pixels());
    }

    async assertShownOn(page, step) {
        const actual = await page.evaluate((names) => Object.fromEntries(names.map((name) => {
            const e = document.getElementById(name);
            return [name, e instanceof HTMLInputElement || e instanceof HTMLTextAreaElement ? e.value : e.textContent];
        })), Object.keys(this.shown));
        const clean = (texts) => Object.fromEntries(Object.entries(texts).map(([k, v]) => [k, withoutRandom(v)]));
        assert.deepEqual(clean(actual), clean(this.shown), step);
        // The pixel command's one pixel is the random colour; everything else is the engine's.
        const [x0, y0] = this.positions;
        const random = this.selections[0] === PixelCommand ? (x, y) => x === x0 && y === y0 : () => false;
        assertSamePicture(await canvasPicture(page, 'Image1'), this.picture, `Image1 after ${step}`,
                          { ignore: random });
    }
}

async function press(page, keys) {
    for (const key of keys.split(' '))
        await page.keyboard.press(key);
}

describe('from the keyboard alone', () => {
    let page, lesson;
    before(async () => {
        page = await openPage(browser, server.url);
        lesson = new Lesson();
    });
    after(() => page?.close());

    test('Down on the closed command field picks the commands one by one', async () => {
        await lesson.assertShownOn(page, 'start-up');
        await page.focus('#ComboBox1');
        for (let i = 0; i <= Ellipse; ++i) {
            await press(page, 'ArrowDown');
            lesson.selections[0] = i;
            lesson.pass();
            assert.equal(await chosen(page, 'ComboBox1'), i);
            assert.equal(await page.inputValue('#ComboBox1'), engine.itemTexts(0)[i]);
            await lesson.assertShownOn(page, `Down ${i + 1} times`);
        }
    });

    // [slider, keys, the position after them]; Page Up and Page Down move by the desktop's page
    // step, 10, not the browser's tenth of the range
    const sliderSteps = [
        ['TrackBar2', 'ArrowRight', 11],
        ['TrackBar2', 'ArrowLeft ArrowLeft ArrowLeft', 8],
        ['TrackBar2', 'End', 150],
        ['TrackBar3', 'ArrowUp ArrowUp', 12],
        ['TrackBar3', 'Home', 0],
        ['TrackBar4', 'PageDown', 130],
        ['TrackBar4', 'PageUp PageUp PageUp', 150],
        ['TrackBar3', 'PageUp', 10],
        ['TrackBar5', 'End', 300],
        ['TrackBar5', 'ArrowDown', 299],
    ];
    test('the sliders\' keys move them, and every move redraws', async () => {
        for (const [slider, keys, position] of sliderSteps) {
            const i = sliders.indexOf(slider);
            const before = lesson.positions[i];
            await page.focus(`#${slider}`);
            await press(page, keys);
            const value = Number(await page.inputValue(`#${slider}`));
            if (position === null)
                assert.ok(value < before, `${slider} after ${keys}: ${value}, from ${before}`);
            else
                assert.equal(value, position, `${slider} after ${keys}`);
            lesson.positions[i] = value;
            lesson.pass();
            await lesson.assertShownOn(page, `${slider}: ${keys}`);
        }
    });

    // [keys on the pen style's field, its selection after them, the list open after them, whether
    // they ran a pass]
    const selectorSteps = [
        ['ArrowDown', 0, false, true],
        ['ArrowDown', 1, false, true],
        ['ArrowUp', 0, false, true],
        ['ArrowUp', 0, false, false], // the first item already
        ['Alt+ArrowDown', 0, true, false],
        ['ArrowDown ArrowDown', 0, true, false], // only the highlight moves
        ['Enter', 2, false, true],
        ['Alt+ArrowDown End Escape', 2, false, false],
        ['Alt+ArrowDown Home Enter', 0, false, true],
        ['Alt+ArrowDown ArrowDown Alt+ArrowUp', 0, false, false],
        ['End', 0, false, false], // in the closed field the caret moves
        ['Control+A x', -1, false, true], // an edit chooses nothing
        ['ArrowDown', 0, false, true],
    ];
    test('a selector\'s keys, with the pixel command showing every pass', async () => {
        await page.focus('#ComboBox1');
        await press(page, 'ArrowDown');
        lesson.selections[0] = PixelCommand;
        lesson.pass();
        await lesson.assertShownOn(page, 'the pixel command');
        await page.focus('#ComboBox3');
        for (const [keys, selection, open, passes] of selectorSteps) {
            const before = await page.inputValue('#Edit2');
            await press(page, keys);
            assert.equal(await chosen(page, 'ComboBox3'), selection, `selection after ${keys}`);
            assert.equal(await page.getAttribute('#ComboBox3', 'aria-expanded'), String(open), `aria-expanded after ${keys}`);
            assert.equal(await page.isVisible('#ComboBox3-list'), open, `the list shown after ${keys}`);
            if (open) {
                const active = await page.getAttribute('#ComboBox3', 'aria-activedescendant');
                assert.ok(active && await page.isVisible(`#${active}`), `no highlighted option after ${keys}`);
            }
            assert.equal(await page.inputValue('#Edit2') !== before, passes, `a pass ran after ${keys}`);
            if (passes) {
                lesson.selections[2] = selection;
                lesson.pass();
            }
            await lesson.assertShownOn(page, `ComboBox3: ${keys}`);
        }
        assert.equal(await page.inputValue('#ComboBox3'), engine.itemTexts(2)[0]);
        assert.deepEqual(page.errors, []);
    });
});

// The whole lesson by Tab alone, the desktop's focus order and then the drawing area, with every
// command chosen on the way and every item of both menus reached and used.
describe('by Tab and the menus alone', () => {
    const order = ['Memo1', 'Memo2', 'Edit1', ...sliders, 'Edit2',
                   ...Array.from({ length: 10 }, (_, i) => `ComboBox${i + 1}`), 'Image1'];
    const TextCommand = 5;
    let page, lesson;
    before(async () => {
        page = await openPage(browser, server.url, {
            // Saves download, as in a browser without file dialogs.
            before: (page) => page.addInitScript(() => {
                delete window.showSaveFilePicker;
                delete window.showDirectoryPicker;
            }),
        });
        await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
        lesson = new Lesson();
    });
    after(() => page?.close());
    const focused = () => page.evaluate(() => document.activeElement?.id);

    test('Tab walks every control; on the command field every command is chosen in turn', async () => {
        assert.equal(await focused(), order[0]);
        for (const id of order.slice(1)) {
            await press(page, 'Tab');
            assert.equal(await focused(), id);
            if (id !== 'ComboBox1')
                continue;
            for (let command = 0; command <= TextCommand; ++command) {
                await press(page, 'ArrowDown');
                lesson.selections[0] = command;
                lesson.pass();
                // The text's glyphs are the browser's; Node's engine draws none.
                if (command !== TextCommand)
                    await lesson.assertShownOn(page, `command ${command} from the keyboard`);
            }
            await press(page, 'ArrowUp ArrowUp'); // back to the ellipse
            lesson.selections[0] = Ellipse;
            lesson.pass();
            await lesson.assertShownOn(page, 'the ellipse again');
        }
    });

    test('the picture\'s menu: copy, then save as BMP under a name of one\'s own', async () => {
        assert.equal(await focused(), 'Image1');
        await press(page, 'Shift+F10');
        assert.equal(await focused(), 'CopyPicture');
        await press(page, 'Enter');
        assert.equal(await focused(), 'Image1');
        await page.waitForFunction(async () => (await navigator.clipboard.read()).some((item) => item.types.includes('image/png')));
        const copied = await page.evaluate(async () => {
            const [item] = await navigator.clipboard.read();
            const picture = await createImageBitmap(await item.getType('image/png'));
            return [picture.width, picture.height];
        });
        assert.deepEqual(copied, [150, 425]);

        await press(page, 'ContextMenu ArrowDown');
        assert.equal(await focused(), 'SavePicture');
        await press(page, 'Enter');
        assert.equal(await focused(), 'PictureName');
        await page.keyboard.type('kresba');
        await press(page, 'Tab ArrowDown'); // the type: BMP
        const [download] = await Promise.all([page.waitForEvent('download'), press(page, 'Enter')]);
        assert.equal(download.suggestedFilename(), 'kresba.bmp');
        const { readFile } = await import('node:fs/promises');
        assert.ok((await readFile(await download.path())).equals(Buffer.from(lesson.lesson.pictureFile(1))),
                  'the engine\'s BMP of the same state');
        assert.equal(await focused(), 'Image1');
    });

    test('Memo1\'s menu: select all, copy, and the project saved', async () => {
        for (const id of [...order].reverse().slice(1)) {
            await press(page, 'Shift+Tab');
            assert.equal(await focused(), id);
        }
        await press(page, 'Shift+F10');
        assert.equal(await focused(), 'Memo1SelectAll', '"Kopírovat" waits for a selection');
        await press(page, 'Enter');
        await press(page, 'Shift+F10');
        assert.equal(await focused(), 'Memo1Copy');
        await press(page, 'Enter');
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), lesson.shown.Memo1);
        await press(page, 'Shift+F10 End');
        assert.equal(await focused(), 'SaveProject');
        const [download] = await Promise.all([page.waitForEvent('download'), press(page, 'Enter')]);
        assert.equal(download.suggestedFilename(), engine.menus().projectArchiveName);
        await page.waitForSelector('#MessageDialog[open]');
        assert.equal(await focused(), 'MessageOk');
        await press(page, 'Enter');
        assert.equal(await focused(), 'Memo1');
        assert.deepEqual(page.errors, []);
    });
});
