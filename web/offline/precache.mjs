// Writes the folder build's service worker from its template (sw.js beside this file): every file
// of the folder with the SHA-256 of its contents, the folder's own address as its index.html, and
// the build's version, a hash of the files and of the worker's own code, so that any change to
// either makes a new worker, which browsers fetch and install as a new build.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export const workerName = 'sw.js';
const template = readFileSync(new URL(workerName, import.meta.url), 'utf8');
const mark = '{/* the build */}';

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The folder's files as URL paths relative to it, in a fixed order.
function filesIn(folder, under = '') {
    return readdirSync(join(folder, under), { withFileTypes: true }).flatMap((entry) => {
        const name = under ? `${under}/${entry.name}` : entry.name;
        return entry.isDirectory() ? filesIn(folder, name) : [name];
    }).sort();
}

// Writes the worker into folder, which holds the whole build; returns the version and the files.
export function writeWorker(folder) {
    if (!template.includes(mark))
        throw new Error(`precache.mjs: ${workerName} has no ${mark} mark`);
    // The worker is the browser's to keep, with its registration, and cannot list its own hash.
    const names = filesIn(folder).filter((name) => name !== workerName);
    if (!names.includes('index.html'))
        throw new Error(`precache.mjs: ${folder} has no index.html`);
    const files = Object.fromEntries(names.map((name) => [encodeURI(name), sha256(readFileSync(join(folder, name)))]));
    files['./'] = files['index.html'];
    const version = sha256(JSON.stringify(files) + template).slice(0, 16);
    writeFileSync(join(folder, workerName), template.replace(mark, () => JSON.stringify({ version, files }, null, 4)));
    return { version, files };
}
