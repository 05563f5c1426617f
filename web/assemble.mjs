// Puts the page together from its parts, in two forms:
//   the folder (index.html beside its scripts, the engine's module, the glyphs and the fonts),
//   for any web server; and one HTML file with all of it inside, which opens from disk too.
// Each carries a Content-Security-Policy that allows nothing beyond its own contents.
//
//   node assemble.mjs --web DIR --engine-folder JS --engine-single JS --bundle JS
//        --fonts DIR --glyphs DIR --icon PNG --out DIR

import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { parseArgs } from 'node:util';

const { values: o } = parseArgs({
    options: Object.fromEntries(['web', 'engine-folder', 'engine-single', 'bundle', 'fonts', 'glyphs', 'icon', 'out']
        .map((name) => [name, { type: 'string' }])),
});
for (const [name, value] of Object.entries(o))
    if (!value)
        throw new Error(`assemble.mjs: --${name} is missing`);

const Glyphs = ['Pocatek.bmp', 'KrokZpet.bmp', 'Spustit.bmp', 'Zastavit.bmp', 'KrokVpred.bmp'];
const read = (path) => readFileSync(path);
const text = (path) => readFileSync(path, 'utf8');
const template = text(join(o.web, 'index.html'));
const style = text(join(o.web, 'style.css'));
// The fonts the style sheet names, and no others.
const fonts = [...new Set([...style.matchAll(/url\(fonts\/([\w.-]+\.woff2)\)/g)].map((m) => m[1]))];
const hash = (content) => `'sha256-${createHash('sha256').update(content, 'utf8').digest('base64')}'`;
// Inline text must not end its own element early.
const inline = (content) => content.replace(/<\/(script|style)/gi, '<\\/$1');

function page(head) {
    if (!template.includes('<!--head-->'))
        throw new Error('assemble.mjs: index.html has no <!--head--> mark');
    return template.replace('<!--head-->', () => head);
}

// The folder: the modules as they are.
const folder = join(o.out, 'tvarolab');
rmSync(folder, { recursive: true, force: true });
mkdirSync(join(folder, 'fonts'), { recursive: true });
const modules = readdirSync(o.web).filter((name) => name.endsWith('.js'));
for (const name of modules)
    copyFileSync(join(o.web, name), join(folder, name));
copyFileSync(o['engine-folder'], join(folder, 'tvarolab_engine.js'));
copyFileSync(o['engine-folder'].replace(/\.js$/, '.wasm'), join(folder, 'tvarolab_engine.wasm'));
for (const name of fonts)
    copyFileSync(join(o.fonts, name), join(folder, 'fonts', name));
for (const name of Glyphs)
    copyFileSync(join(o.glyphs, name), join(folder, name));
copyFileSync(o.icon, join(folder, 'tvarolab.png'));
writeFileSync(join(folder, 'style.css'), style);
const folderPolicy = [
    "default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", "style-src 'self'",
    "font-src 'self'", "img-src 'self'", "connect-src 'self'", "base-uri 'none'", "form-action 'none'",
].join('; ');
writeFileSync(join(folder, 'index.html'), page([
    `<meta http-equiv="Content-Security-Policy" content="${folderPolicy}">`,
    '<link rel="icon" href="tvarolab.png">',
    '<link rel="stylesheet" href="style.css">',
    // The fonts are needed before the first text is measured; a browser would fetch them later.
    ...fonts.map((name) => `<link rel="preload" href="fonts/${name}" as="font" type="font/woff2" crossorigin>`),
    '<script src="start.js"></script>',
    '<script src="tvarolab_engine.js"></script>',
    // Every module asked for at once, not one import after the other.
    ...modules.filter((name) => name !== 'start.js' && name !== 'main.js')
        .map((name) => `<link rel="modulepreload" href="${name}">`),
    '<script type="module" src="main.js"></script>',
].join('\n')));

// The single file: the fonts, the icon and the glyphs as data, the scripts as classic ones.
const dataUri = (type, bytes) => `data:${type};base64,${bytes.toString('base64')}`;
let singleStyle = style;
for (const name of fonts)
    singleStyle = singleStyle.replaceAll(`url(fonts/${name})`, `url(${dataUri('font/woff2', read(join(o.fonts, name)))})`);
const scripts = [text(join(o.web, 'start.js')), text(o['engine-single']), text(o.bundle)].map(inline);
const styleText = inline(singleStyle);
const singlePolicy = [
    "default-src 'none'", `script-src ${scripts.map(hash).join(' ')} 'wasm-unsafe-eval'`,
    `style-src ${hash(styleText)}`, 'font-src data:', 'img-src data:', 'connect-src data:',
    "base-uri 'none'", "form-action 'none'",
].join('; ');
const files = Glyphs.map((name) =>
    `<script type="application/base64" data-file="${name}">${read(join(o.glyphs, name)).toString('base64')}</script>`);
writeFileSync(join(o.out, 'tvarolab.html'), page([
    `<meta http-equiv="Content-Security-Policy" content="${singlePolicy}">`,
    `<link rel="icon" href="${dataUri('image/png', read(o.icon))}">`,
    `<style>${styleText}</style>`,
    ...files,
    ...scripts.map((script) => `<script>${script}</script>`),
].join('\n')));
