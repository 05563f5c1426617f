// Student walks in both windows: replayed through the real desktop window by replay_walk, and
// taken through the page's DOM as a student takes them. A walk is a list of steps as replay_walk
// reads them.
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { pick } from './form.mjs';
import { webDir } from './harness.mjs';

export const replayWalk = process.env.TVAROLAB_REPLAY_WALK || join(webDir, '..', 'bin', 'replay_walk');

export function requireReplayWalk() {
    if (!existsSync(replayWalk))
        throw new Error(`${replayWalk} is missing: build replay_walk, or name it in TVAROLAB_REPLAY_WALK`);
}

// The desktop's states along walk; with files, the desktop also saves its picture and project
// for the last state into that folder (grafika.png, grafika.bmp, project/).
export async function replayOnDesktop(dir, name, walk, { allPixels = false, files } = {}) {
    const walkFile = join(dir, `${name}.json`), outFile = join(dir, `${name}.out.json`);
    await writeFile(walkFile, JSON.stringify(walk));
    const options = [...(allPixels ? ['--all-pixels'] : []), ...(files ? ['--files', files] : [])];
    try {
        await promisify(execFile)(replayWalk, [walkFile, outFile, ...options], { maxBuffer: 1 << 20 });
    } catch (error) {
        throw new Error(`replay_walk refused ${walkFile}: ${error.stderr || error.message}`);
    }
    return JSON.parse(await readFile(outFile, 'utf8'));
}

// Each selector's items as the page lists them.
export function pageItems(page) {
    return page.evaluate(() => Array.from({ length: 10 }, (_, i) => {
        const field = document.getElementById(`ComboBox${i + 1}`);
        return [...document.getElementById(field.getAttribute('aria-controls'))
            .querySelectorAll('[role="option"]')].map((o) => o.textContent);
    }));
}

// One step through the DOM, as a student takes it.
export async function pageStep(page, step) {
    if ('slider' in step) {
        // A drag that ends where it began sends no input event, as the desktop's slider sends no
        // change.
        await page.locator(`#TrackBar${step.slider + 2}`).evaluate((slider, value) => {
            if (slider.value === String(value))
                return;
            slider.value = String(value);
            slider.dispatchEvent(new Event('input', { bubbles: true }));
        }, step.value);
    } else if ('pick' in step) {
        await pick(page, `ComboBox${step.pick}`, step.index);
    } else if ('pickText' in step) {
        const index = (await pageItems(page))[step.pickText - 1].indexOf(step.text);
        if (index < 0)
            throw new Error(`ComboBox${step.pickText} has no item "${step.text}"`);
        await pick(page, `ComboBox${step.pickText}`, index);
    } else if ('type' in step) {
        await page.fill(`#ComboBox${step.type}`, step.text);
    } else if ('edit2' in step) {
        await page.fill('#Edit2', step.edit2);
    } else if ('button' in step) {
        await page.click(`#${step.button}`);
    } else if ('toggle' in step) {
        // The picture's menu opened on the drawing area's free lower part, its item chosen.
        await page.click('#Image1', { button: 'right', position: { x: 75, y: 410 } });
        await page.click(`#PictureMenu #${step.toggle}`);
        await page.waitForSelector('#PictureMenu', { state: 'hidden' });
    } else {
        throw new Error(`unknown step ${JSON.stringify(step)}`);
    }
}

// A seeded generator of whole numbers below n (mulberry32), so that a failing set of states can
// be taken again.
export function generator(seed) {
    let a = seed >>> 0;
    return (n) => {
        a = (a + 0x6D2B79F5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
    };
}
