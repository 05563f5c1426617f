// The page as a screen reader and a keyboard meet it: checked by axe-core in the states a student
// reaches (after start-up in both builds, with a selector's list open, with the line readouts
// shown, on a dark desktop, in a small window, with a menu or a dialog of its commands open, with
// the points and the grid over the drawing and with the sentence on why nothing shows, and with
// the set-up cut short by a missing glyph),
// and every control in the Tab order showing on screen when it has the focus.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { pick } from './form.mjs';
import { openFolderBuild, openPage, repoRoot, serve, webDir } from './harness.mjs';
import { differences, screenPicture } from './pictures.mjs';

// Installed beside playwright-core from package-lock.json.
const axeSource = readFileSync(createRequire(join(repoRoot, 'package.json')).resolve('axe-core/axe.min.js'), 'utf8');
const folder = join(webDir, 'tvarolab');

let browser, server, closeAll;
before(async () => ({ browser, server, close: closeAll } = await openFolderBuild()));
after(() => closeAll?.());

// axe's violations of the page as it stands, each with its rule, impact and first few elements.
// The script goes in through the debugging protocol, which the page's script policy does not
// govern, so the page is checked under its own policy.
async function violations(page) {
    await page.evaluate(axeSource);
    return page.evaluate(async () => {
        const result = await window.axe.run(document, { resultTypes: ['violations'] });
        return result.violations.map((v) => ({
            rule: v.id, impact: v.impact, help: v.help,
            elements: v.nodes.slice(0, 5).map((n) => n.target.join(' ')),
        }));
    });
}

const states = [
    { name: 'after start-up, the folder build', url: () => server.url },
    { name: 'after start-up, the single file from file://',
      url: () => pathToFileURL(join(webDir, 'tvarolab.html')).href },
    { name: 'with the pen colour\'s list open', act: (page) => page.click('#ComboBox2-arrow'),
      check: async (page) => assert.equal(await page.getAttribute('#ComboBox2', 'aria-expanded'), 'true') },
    { name: 'with the line command and its readouts', act: (page) => pick(page, 'ComboBox1', 1),
      check: async (page) => assert.ok(await page.isVisible('#Label14')) },
    { name: 'with the text command and a font chosen',
      act: async (page) => {
          await pick(page, 'ComboBox1', 5);
          await pick(page, 'ComboBox7', 0);
      } },
    { name: 'on a dark desktop', options: { colorScheme: 'dark' } },
    { name: 'in a small window', options: { viewport: { width: 640, height: 480 } } },
    { name: 'with the picture\'s menu open', act: async (page) => {
          await page.focus('#Image1');
          await page.keyboard.press('Shift+F10');
      }, check: async (page) => assert.ok(await page.isVisible('#PictureMenu')) },
    { name: 'with Memo1\'s menu open on a dark desktop', options: { colorScheme: 'dark' },
      act: (page) => page.keyboard.press('Shift+F10'),
      check: async (page) => assert.ok(await page.isVisible('#Memo1Menu')) },
    { name: 'with the picture\'s name asked, where the browser has no save dialog',
      before: (page) => page.addInitScript(() => delete window.showSaveFilePicker),
      act: (page) => page.keyboard.press('Control+Shift+S'),
      check: async (page) => assert.ok(await page.isVisible('#PictureName')) },
    { name: 'with a message of a refused clipboard',
      before: (page) => page.addInitScript(() => delete window.ClipboardItem),
      act: (page) => page.keyboard.press('Control+Shift+C'),
      check: async (page) => assert.ok(await page.isVisible('#MessageDialog')) },
    { name: 'with the points and the grid over an ellipse', act: async (page) => {
          await pick(page, 'ComboBox1', 3);
          for (const id of ['ShowPoints', 'ShowGrid']) {
              await page.click('#Image1', { button: 'right' });
              await page.click(`#${id}`);
          }
      }, check: async (page) => assert.equal(await page.getAttribute('#ShowGrid', 'aria-checked'), 'true') },
    { name: 'with the sentence on why MoveTo shows nothing', act: (page) => pick(page, 'ComboBox1', 0),
      check: async (page) => assert.ok(await page.isVisible('#EmptyReason')) },
    { name: 'with the set-up cut short by a missing glyph', omit: ['Pocatek.bmp'],
      check: async (page) => assert.ok(await page.isVisible('#ErrorDialog')) },
];

for (const { name, url, options = {}, before: setUp, omit, act, check } of states) {
    test(`no accessibility violations ${name}`, async () => {
        const own = omit ? await serve(folder, { omit }) : null;
        const page = await openPage(browser, own ? own.url : url ? url() : server.url, { ...options, before: setUp });
        try {
            if (act)
                await act(page);
            if (check)
                await check(page);
            assert.deepEqual(await violations(page), []);
            assert.deepEqual(page.errors.filter((e) => !omit || !e.startsWith('Failed to load resource')), []);
        } finally {
            await page.close();
            await own?.close();
        }
    });
}

const tabOrder = ['Memo1', 'Memo2', 'Edit1', 'TrackBar2', 'TrackBar3', 'TrackBar4', 'TrackBar5', 'Edit2',
                  ...Array.from({ length: 10 }, (_, i) => `ComboBox${i + 1}`), 'Image1'];

for (const colorScheme of ['light', 'dark']) {
    test(`on a ${colorScheme} desktop every control shows when Tab brings the focus to it`, async () => {
        const page = await openPage(browser, server.url, { colorScheme });
        try {
            // Each control with a few pixels around it, where a focus ring may be drawn.
            const look = async (id) => {
                const box = await page.locator(`#${id}`).boundingBox();
                return screenPicture(page, { clip: { x: box.x - 3, y: box.y - 3, width: box.width + 6, height: box.height + 6 } });
            };
            const focused = {};
            assert.equal(await page.evaluate(() => document.activeElement?.id), tabOrder[0]);
            for (const [i, id] of tabOrder.entries()) {
                if (i > 0)
                    await page.keyboard.press('Tab');
                assert.equal(await page.evaluate(() => document.activeElement?.id), id);
                focused[id] = await look(id);
            }
            await page.keyboard.press('Tab'); // out of the drawing area
            await page.evaluate(() => document.activeElement?.blur());
            const unseen = [];
            for (const id of tabOrder)
                if (!differences(focused[id], await look(id)))
                    unseen.push(id);
            assert.deepEqual(unseen, [], 'controls that look the same with the focus and without');
        } finally {
            await page.close();
        }
    });
}
