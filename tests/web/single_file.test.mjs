// The single file works from disk with no network at all, alone in a folder; the folder build
// opened from disk says that it needs a server.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { pick, pixels } from './form.mjs';
import { launch, openPage, webDir } from './harness.mjs';

const local = ['file:', 'data:', 'blob:'];
const czech = /[áčďéěíňóřšťúůýž]/i;

let browser, alone;
before(async () => {
    browser = await launch();
    // Nothing beside it to lean on.
    alone = mkdtempSync(join(tmpdir(), 'tvarolab-single-'));
    copyFileSync(join(webDir, 'tvarolab.html'), join(alone, 'tvarolab.html'));
});
after(async () => {
    await browser?.close();
    if (alone)
        rmSync(alone, { recursive: true, force: true });
});

test('the single file starts and runs with every other request refused', async () => {
    const requests = [];
    const page = await openPage(browser, pathToFileURL(join(alone, 'tvarolab.html')).href, {
        before: async (page) => {
            page.on('request', (request) => requests.push(request.url()));
            await page.route('**/*', (route) => (local.includes(new URL(route.request().url()).protocol)
                ? route.continue() : route.abort()));
        },
    });
    try {
        assert.equal(await page.getAttribute('html', 'data-state'), 'ready');
        await pick(page, 'ComboBox1', 2); // a rectangle, which the slider moves
        const before = { picture: await pixels(page), memo1: await page.inputValue('#Memo1') };
        await page.focus('#TrackBar2');
        await page.keyboard.press('End');
        assert.equal(await page.textContent('#Label10'), 'X0 = 150');
        assert.notDeepEqual(await pixels(page), before.picture, 'the picture stayed');
        assert.notEqual(await page.inputValue('#Memo1'), before.memo1, 'the listing stayed');
        assert.deepEqual(requests.filter((url) => !local.includes(new URL(url).protocol)), []);
        assert.deepEqual(page.errors, []);
    } finally {
        await page.close();
    }
});

test('the folder build from disk says it needs a server', async () => {
    const page = await browser.newPage();
    try {
        await page.goto(pathToFileURL(join(webDir, 'tvarolab', 'index.html')).href);
        const message = page.getByText(/server/).first();
        await message.waitFor({ state: 'visible', timeout: 10000 });
        assert.match(await message.textContent(), czech);
        assert.notEqual(await page.getAttribute('html', 'data-state'), 'ready');
    } finally {
        await page.close();
    }
});
