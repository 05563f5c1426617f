// FormCreate's set-up: the engine's steps in the engine's order, each performed on the page's
// controls; a glyph that cannot be loaded ends the set-up where it stands.

import { byId, cssColour, describe, place, setHint, setTicks } from './controls.js';
import { FileOpenError, loadGlyph } from './glyphs.js';

export class SetUp {
    // lesson: { selectors, sliders, pass, scheme, and glyphFiles, each file's read, started
    // before the set-up }
    constructor(module, form, engine, lesson) {
        this.module = module;
        this.form = form;
        this.engine = engine;
        this.lesson = lesson;
    }

    placeStep(step) {
        for (const row of this.form.places)
            if (row.step === step)
                place(byId(row.name), row.left, row.top, row.width, row.height);
    }

    heading(name, text, pixels) {
        const label = byId(name);
        label.classList.add('bold');
        if (pixels)
            label.style.fontSize = pixels + 'px';
        label.textContent = text;
    }

    // Runs every step; returns the error that cut it short, or null.
    async FormCreate() {
        for (const action of this.module.setUpActions()) {
            try {
                await this.perform(action);
            } catch (error) {
                if (error instanceof FileOpenError)
                    return error;
                throw error;
            }
        }
        return null;
    }

    async perform(action) {
        const S = this.form.steps;
        const { texts, sizes } = this.form;
        const { selectors, sliders, pass, scheme } = this.lesson;
        this.placeStep(action.step);
        switch (action.step) {
        case S.WindowFrame:
            document.title = texts.caption;
            byId('Caption').textContent = texts.caption;
            break;
        case S.Headings:
            this.heading('Label1', texts.taskHeading, sizes.taskHeadingPixels);
            this.heading('Label9', texts.commentHeading);
            break;
        case S.Randomize:
            this.module.Randomize();
            break;
        case S.ButtonGlyph: {
            const button = this.form.barButtons[action.button];
            const read = this.lesson.glyphFiles.get(button.glyph);
            const glyph = await loadGlyph(this.module, this.form.fileReasons, button.glyph, read); // throws when it cannot
            byId(button.name).replaceChildren(glyph);
            break;
        }
        case S.Hints:
            for (const row of [...this.form.barButtons, ...this.form.sliderRows, ...this.form.hintedRows]) {
                setHint(byId(row.name), row.hint);
                describe(byId(row.name), row.description);
            }
            break;
        case S.DrawingArea:
            this.engine.clearDrawingArea();
            pass.paint();
            this.heading('Label3', texts.drawingHeading);
            byId('Label3').hidden = false;
            break;
        case S.CommandFields: {
            byId('Edit1').value = '';
            byId('Edit2').value = '';
            byId('Edit1').style.background = cssColour(sizes.commandBackground);
            byId('Edit1').classList.add('fixed-colour');
            this.heading('Label2', texts.commandHeading);
            const colourHeading = () => { byId('Label2').style.color = scheme.headingColour(); };
            colourHeading();
            scheme.onChange(colourHeading);
            byId('Label2').hidden = false;
            break;
        }
        case S.Sliders:
            this.form.sliderRows.forEach((row, i) => {
                sliders[i].max = String(row.maximum);
                setTicks(sliders[i], row.tickEvery);
            });
            // TrackBar2's change handler comes with the window; the others get it here.
            sliders.slice(1).forEach((slider) => slider.addEventListener('input', () => pass.UpdateLesson()));
            this.form.sliderRows.forEach((row, i) => {
                if (Number(sliders[i].value) !== row.start) {
                    sliders[i].value = String(row.start);
                    pass.UpdateLesson(); // a position that changes runs the pass
                }
            });
            break;
        case S.Selectors: {
            const fontItems = this.engine.fontItems();
            this.form.selectorRows.forEach((row, i) => {
                const selector = selectors[i];
                selector.setPrompt(row.prompt);
                selector.setName(row.prompt, describe(selector.field, row.description));
                selector.onChange = () => pass.UpdateLesson();
                selector.setItems(row.fontList ? fontItems : this.module.itemTexts(i));
            });
            this.form.selectorRows.forEach((row, i) => selectors[i].setBackground(cssColour(row.background)));
            break;
        }
        case S.LineReadouts:
            byId('Label14').hidden = true;
            byId('Label15').hidden = true;
            break;
        case S.FirstPass:
            pass.UpdateLesson();
            break;
        }
    }
}
