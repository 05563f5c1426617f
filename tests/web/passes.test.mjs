// What runs the update pass and what does not, as the student's mouse and keys meet the page:
// with the pixel command chosen, every pass draws the pixel at (X0, Y0) in a new random colour
// (one of 180 000), so a changed colour there means a pass ran and the same colour means none did.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pick } from './form.mjs';
import { openFolderBuild, openPage } from './harness.mjs';

const PixelCommand = 4;
const X0 = 10, Y0 = 10; // the sliders' start positions

let browser, server, closeAll;
before(async () => ({ browser, server, close: closeAll } = await openFolderBuild()));
after(() => closeAll?.());

const pixel = (page) => page.evaluate(([x, y]) =>
    Array.from(document.getElementById('Image1').getContext('2d').getImageData(x, y, 1, 1).data), [X0, Y0]);

async function clickMiddle(page, id, options = {}) {
    const box = await page.locator(`#${id}`).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, options);
}

// [what the student does, whether it runs a pass]
const actions = [
    ['a click on every label', async (page) => {
        for (const id of ['Label1', 'Label2', 'Label3', 'Label9', 'Label10', 'Label11', 'Label12', 'Label13'])
            await clickMiddle(page, id);
    }, false],
    ['typing into the task panel', async (page) => {
        await clickMiddle(page, 'Memo1');
        await page.keyboard.type('abc');
    }, false],
    ['typing into the comment panel', async (page) => {
        await clickMiddle(page, 'Memo2');
        await page.keyboard.type('abc');
    }, false],
    ['typing into both command fields', async (page) => {
        for (const id of ['Edit1', 'Edit2']) {
            await clickMiddle(page, id);
            await page.keyboard.press('End');
            await page.keyboard.type(' x');
        }
    }, false],
    ['holding the mouse down on the drawing area and letting go', async (page) => {
        const box = await page.locator('#Image1').boundingBox();
        await page.mouse.move(box.x + 40, box.y + 40);
        await page.mouse.down();
        await page.mouse.move(box.x + 60, box.y + 80, { steps: 4 });
        await page.mouse.up();
    }, false],
    ['a double click on the drawing area', (page) => clickMiddle(page, 'Image1', { clickCount: 2 }), false],
    ['the run and stop buttons', async (page) => {
        await clickMiddle(page, 'SpeedButton1');
        await clickMiddle(page, 'SpeedButton2');
    }, false],
    ['opening and closing a selector\'s list', async (page) => {
        await page.click('#ComboBox6-arrow');
        await page.click('#ComboBox6-arrow');
    }, false],
    ['Tab through every control', async (page) => {
        await clickMiddle(page, 'Memo1');
        for (let i = 0; i < 18; ++i)
            await page.keyboard.press('Tab');
    }, false],
    ['a click on a slider\'s track', async (page) => {
        const box = await page.locator('#TrackBar4').boundingBox();
        await page.mouse.click(box.x + box.width * 0.25, box.y + box.height / 2);
    }, true],
    ['picking an item', (page) => pick(page, 'ComboBox6', 2), true],
    ['picking the same item again', (page) => pick(page, 'ComboBox6', 2), true],
    ['typing into a selector', async (page) => {
        await page.focus('#ComboBox9');
        await page.keyboard.type('z');
    }, true],
];

test('with the pixel command chosen, only the lesson\'s own controls run a pass', async () => {
    const page = await openPage(browser, server.url);
    try {
        await pick(page, 'ComboBox1', PixelCommand);
        for (const [what, act, passes] of actions) {
            const before = await pixel(page);
            await act(page);
            const after = await pixel(page);
            assert.equal(after.join() !== before.join(), passes,
                         `${what}: the pixel went from rgba(${before}) to rgba(${after})`);
        }
        assert.deepEqual(page.errors, []);
    } finally {
        await page.close();
    }
});
