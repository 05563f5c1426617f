// An editable selector as the platform has it, built on the editable combobox of the WAI-ARIA
// Authoring Practices: the field keeps exactly what the student typed, and an edit drops the
// selection; picking an item (from the open list, or with Up and Down on the closed field)
// selects it. `onChange` runs on a pick and on an edit, never when code sets the index.
//
// By touch it works as a tablet's drop-down: a tap on the field or the arrow opens the list and a
// tap on an item picks it, and neither puts the focus into the field, which would bring the
// on-screen keyboard up over the window; a tap anywhere else closes the list.

export class Selector {
    constructor(index, onChange) {
        this.selectedIndex = -1;
        this.items = [];
        this.onChange = onChange;
        this.active = -1; // the option visually focused in the open list
        this.touched = false; // the last press on the selector was a finger's or a pen's

        const name = 'ComboBox' + (index + 1);
        this.element = document.createElement('div');
        this.element.className = 'selector';
        this.field = document.createElement('input');
        Object.assign(this.field, { id: name, type: 'text', className: 'selector-field', spellcheck: false, autocomplete: 'off' });
        this.field.setAttribute('role', 'combobox');
        this.field.setAttribute('aria-autocomplete', 'none');
        this.field.setAttribute('aria-expanded', 'false');
        this.field.setAttribute('aria-controls', name + '-list');
        this.arrow = document.createElement('button');
        Object.assign(this.arrow, { id: name + '-arrow', type: 'button', className: 'selector-arrow', tabIndex: -1 });
        this.arrow.setAttribute('aria-controls', name + '-list');
        this.arrow.setAttribute('aria-expanded', 'false');
        this.list = document.createElement('ul');
        Object.assign(this.list, { id: name + '-list', className: 'selector-list', hidden: true });
        this.list.setAttribute('role', 'listbox');
        this.element.append(this.field, this.arrow, this.list);

        this.field.addEventListener('input', () => this.edited());
        this.field.addEventListener('keydown', (event) => this.key(event));
        this.field.addEventListener('blur', () => this.close());
        this.element.addEventListener('pointerdown', (event) => {
            this.touched = event.pointerType === 'touch' || event.pointerType === 'pen';
        });
        // A tap's mouse events come after its pointer events; the focus moves on its mousedown.
        this.field.addEventListener('mousedown', (event) => {
            if (this.touched)
                event.preventDefault();
        });
        this.field.addEventListener('click', () => {
            if (this.touched)
                this.toggle();
        });
        this.arrow.addEventListener('mousedown', (event) => event.preventDefault()); // the field keeps the focus
        this.arrow.addEventListener('click', () => {
            if (!this.touched)
                this.field.focus();
            this.toggle();
        });
        this.list.addEventListener('mousedown', (event) => event.preventDefault());
        this.list.addEventListener('click', (event) => {
            const option = event.target.closest('[role="option"]');
            if (option)
                this.pick(Number(option.dataset.index), !this.touched);
        });
        // Opened by a finger, the list has no focused field whose blur would close it.
        this.pressedElsewhere = (event) => {
            if (!this.element.contains(event.target))
                this.close();
        };
        this.list.addEventListener('mousemove', (event) => {
            const option = event.target.closest('[role="option"]');
            if (option)
                this.highlight(Number(option.dataset.index));
        });
    }

    // The field's text without selecting anything.
    setPrompt(text) {
        this.select(-1);
        this.field.value = text;
    }

    setName(text, describedBy) {
        this.field.title = text;
        this.field.setAttribute('aria-label', text);
        this.list.setAttribute('aria-label', text);
        this.arrow.setAttribute('aria-label', text);
        if (describedBy)
            this.field.setAttribute('aria-describedby', describedBy);
    }

    setItems(items) {
        this.items = items;
        const options = items.map((text, i) => {
            const option = document.createElement('li');
            option.id = this.field.id + '-option-' + i;
            option.setAttribute('role', 'option');
            option.setAttribute('aria-selected', 'false');
            option.dataset.index = String(i);
            option.textContent = text;
            return option;
        });
        this.list.replaceChildren(...options);
        this.select(-1);
    }

    setBackground(css) {
        this.field.style.background = css;
        this.field.classList.add('fixed-colour');
    }

    // Code setting the index: no change event.
    select(index) {
        const previous = this.list.children[this.selectedIndex];
        if (previous)
            previous.setAttribute('aria-selected', 'false');
        this.selectedIndex = index >= 0 && index < this.items.length ? index : -1;
        const chosen = this.list.children[this.selectedIndex];
        if (chosen) {
            chosen.setAttribute('aria-selected', 'true');
            this.field.value = this.items[this.selectedIndex];
            this.field.setSelectionRange(0, 0); // read from its start
        }
    }

    pick(index, focus = true) {
        this.close();
        this.select(index);
        if (focus)
            this.field.focus();
        this.onChange();
    }

    edited() {
        const previous = this.list.children[this.selectedIndex];
        if (previous)
            previous.setAttribute('aria-selected', 'false');
        this.selectedIndex = -1;
        this.onChange();
    }

    isOpen() {
        return !this.list.hidden;
    }

    toggle() {
        this.isOpen() ? this.close() : this.open();
    }

    open() {
        if (this.isOpen())
            return;
        this.list.hidden = false;
        // Like the platform's drop-down, the list opens upwards where the window has no room
        // for it below the field.
        this.list.classList.remove('above');
        const form = this.element.offsetParent;
        const below = form ? form.clientHeight - (this.element.offsetTop + this.element.offsetHeight) : Infinity;
        if (this.list.offsetHeight > below && this.element.offsetTop > below)
            this.list.classList.add('above');
        this.field.setAttribute('aria-expanded', 'true');
        this.arrow.setAttribute('aria-expanded', 'true');
        this.highlight(this.selectedIndex);
        document.addEventListener('pointerdown', this.pressedElsewhere, true);
    }

    close() {
        if (!this.isOpen())
            return;
        this.list.hidden = true;
        document.removeEventListener('pointerdown', this.pressedElsewhere, true);
        this.field.setAttribute('aria-expanded', 'false');
        this.arrow.setAttribute('aria-expanded', 'false');
        this.field.removeAttribute('aria-activedescendant');
        this.highlight(-1);
    }

    highlight(index) {
        const before = this.list.children[this.active];
        if (before)
            before.classList.remove('active');
        this.active = index >= 0 && index < this.items.length ? index : -1;
        const option = this.list.children[this.active];
        if (!option)
            return;
        option.classList.add('active');
        if (this.isOpen()) {
            this.field.setAttribute('aria-activedescendant', option.id);
            option.scrollIntoView({ block: 'nearest' });
        }
    }

    key(event) {
        const count = this.items.length;
        const step = { ArrowDown: 1, ArrowUp: -1, PageDown: 8, PageUp: -8 }[event.key];
        if (event.altKey && (event.key === 'ArrowDown' || event.key === 'ArrowUp')) {
            this.isOpen() ? this.close() : this.open();
        } else if (this.isOpen()) {
            if (step && count)
                this.highlight(Math.max(0, Math.min(count - 1, (this.active < 0 ? (step > 0 ? -1 : count) : this.active) + step)));
            else if (event.key === 'Home' && count)
                this.highlight(0);
            else if (event.key === 'End' && count)
                this.highlight(count - 1);
            else if (event.key === 'Enter' && this.active >= 0)
                this.pick(this.active);
            else if (event.key === 'Escape' || event.key === 'Enter' || event.key === 'Tab')
                this.close();
            else
                return;
            if (event.key === 'Tab')
                return; // the focus moves on
        } else if (step && count && !event.ctrlKey && !event.metaKey) {
            // Up and Down on the closed field pick the item before or after, as the platform's
            // selector does.
            const from = this.selectedIndex < 0 ? (step > 0 ? -1 : count) : this.selectedIndex;
            const next = Math.max(0, Math.min(count - 1, from + Math.sign(step)));
            if (next !== this.selectedIndex)
                this.pick(next);
        } else {
            return;
        }
        event.preventDefault();
    }
}
