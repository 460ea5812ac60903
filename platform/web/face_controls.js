  // ---- The controls: an element for each row, placed and dressed as the layout says ----

  // Face names as the layouts give them, with the faces that stand in for them elsewhere (the
  // style lists those).
  const fontFamilies = { '宋体': 'var(--dbb-font)', '楷体_GB2312': 'var(--dbb-font-kai)' };
  const family = (face) => fontFamilies[face] || ('"' + face.replace(/"/g, '') + '", ' + fontFamilies['宋体']);

  // A colour "#rrggbb" made dark enough to read at AA (4.5 : 1) on the windows' lightest grey,
  // and so on the white of a box, keeping its hue: for a member who asks for more contrast.
  const readableColours = new Map();  // the layout has a handful; a hovered link asks often
  function readable(colour) {
    if (!readableColours.has(colour)) readableColours.set(colour, darkened(colour));
    return readableColours.get(colour);
  }
  function darkened(colour) {
    const channels = [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16) / 255);
    const linear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
    const luminance = (cs) => 0.2126 * linear(cs[0]) + 0.7152 * linear(cs[1]) + 0.0722 * linear(cs[2]);
    const face = luminance([0xf0 / 255, 0xf0 / 255, 0xf0 / 255]);
    let scale = 1;
    const scaled = () => channels.map((c) => c * scale);
    while ((face + 0.05) / (luminance(scaled()) + 0.05) < 4.5) scale -= 0.02;
    const hex = (c) => Math.round(c * 255).toString(16).padStart(2, '0');
    return '#' + scaled().map(hex).join('');
  }

  function applyLook(el, look) {
    el.style.fontFamily = family(look.face);
    el.style.fontWeight = look.bold ? 'bold' : 'normal';
    el.style.textDecoration = look.underline ? 'underline' : 'none';
    el.style.color = look.colour;
    el.style.setProperty('--ink-more', readable(look.colour));
    // The layout's text height, which the touch arrangement raises to what a phone reads.
    el.style.setProperty('--size', look.height + 'px');
  }

  // At the row's place, and of its size where the layout gives one: a label sized to its
  // caption has none of its own. The touch arrangement keeps a box at least as high as the
  // layout has it (--h).
  function place(el, row, fitsCaption) {
    el.style.left = row.x + 'px';
    el.style.top = row.y + 'px';
    if (row.w > 0 && !fitsCaption) {
      el.style.setProperty('--w', row.w + 'px');
      el.classList.add('fixed-width');
    }
    if (row.h > 0) {
      el.style.setProperty('--h', row.h + 'px');
      if (!fitsCaption) el.classList.add('fixed-height');
    }
  }

  // Where the touch arrangement puts a row: its container's line and cell (from 0; none: no
  // place of its own), over how many cells; and a container's columns, "f" as wide as its
  // captions, "s" a share of the rest. Only the touch arrangement's style reads them.
  function touch(el, row) {
    if (row.line !== undefined) {
      // A group box's caption stands above its first line.
      const first = el.parentElement.classList.contains('group') ? 2 : 1;
      el.style.setProperty('--line', String(row.line + first));
      el.style.setProperty('--cell', String(row.cell + 1));
      el.style.setProperty('--cells', String(row.cells));
    }
    if (row.columns) {
      el.style.setProperty('--columns', Array.from(row.columns)
        .map((c) => (c === 'f' ? 'auto' : 'minmax(44px, 1fr)')).join(' '));
    }
  }

  // The control under a point, in that window: -1 for none.
  function controlAt(win, target) {
    for (let el = target; el && el !== document.body; el = el.parentElement) {
      const id = win.ids.get(el);
      if (id !== undefined) return id;
      if (el === win.frame) return -1;
    }
    return -1;
  }

  // A control as the page keeps it: its element, the element that takes the focus, and what
  // its kind is made of or remembers (a caption, a check box's box, a page's tab, a page
  // control's strip, pages and chosen index, a text box's text as last accepted).
  function build(win, row) {
    const id = row.id;
    const parent = win.controls[row.parent];
    const control = { el: null, focus: null };
    let el;
    let fitsCaption = false;
    switch (row.kind) {
      case 'pages': {
        el = document.createElement('div');
        el.className = 'pages';
        const strip = document.createElement('div');
        strip.className = 'tabs';
        strip.setAttribute('role', 'tablist');
        el.append(strip);
        control.strip = strip;
        control.pages = [];
        control.index = 0;
        control.stop = row.stop > 0;
        // Along the strip with the arrow keys (round at its ends), Home and End: a page chosen
        // by the member, as with the mouse.
        strip.addEventListener('keydown', (e) => {
          if (e.altKey || e.ctrlKey || e.metaKey) return;
          const count = control.pages.length;
          const to = { ArrowRight: control.index + 1, ArrowLeft: control.index - 1, Home: 0, End: count - 1 }[e.key];
          if (to === undefined) return;
          e.preventDefault();
          choosePage(win, id, control, (to + count) % count, true);
        });
        break;
      }
      case 'page': {
        el = document.createElement('div');
        el.className = 'page';
        el.setAttribute('role', 'tabpanel');
        const tab = document.createElement('button');
        tab.type = 'button';
        tab.className = 'tab';
        tab.setAttribute('role', 'tab');
        tab.tabIndex = -1;
        tab.textContent = row.text;
        tab.id = 'dbb' + win.handle + '-tab' + id;
        el.id = 'dbb' + win.handle + '-page' + id;
        tab.setAttribute('aria-controls', el.id);
        el.setAttribute('aria-labelledby', tab.id);
        const index = parent.pages.length;
        tab.addEventListener('mousedown', (e) => {
          if (e.button !== 0) return;
          e.preventDefault();
          choosePage(win, row.parent, parent, index, true);
          parent.focus.focus();
        });
        parent.strip.append(tab);
        parent.pages.push({ page: el, tab });
        if (index === 0) {
          parent.focus = tab;
          // The first tab stands for the page control, and goes by its name.
          if (parent.accessibleName) tab.setAttribute('aria-label', parent.accessibleName);
        }
        rove(parent);
        control.tab = tab;
        el.hidden = index !== 0;
        tab.setAttribute('aria-selected', String(index === 0));
        break;
      }
      case 'group': {
        el = document.createElement('div');
        el.className = 'group';
        el.setAttribute('role', 'group');
        const caption = document.createElement('span');
        caption.className = 'caption';
        caption.textContent = row.text;
        // Named after its caption, whatever the program writes there.
        caption.id = 'dbb' + win.handle + '-caption' + id;
        el.setAttribute('aria-labelledby', caption.id);
        el.append(caption);
        control.caption = caption;
        break;
      }
      case 'label':
        el = document.createElement('div');
        el.className = 'label';
        el.textContent = row.text;
        // Sized by its caption, it lets all it draws show, a link's underline below the
        // characters' cell among it.
        fitsCaption = Boolean(row.fitsCaption);
        if (fitsCaption) el.classList.add('fit');
        break;
      case 'edit':
      case 'memo': {
        el = document.createElement(row.kind === 'edit' ? 'input' : 'textarea');
        if (row.kind === 'edit') el.type = 'text';
        el.className = row.kind;
        el.spellcheck = false;
        el.autocomplete = 'off';
        el.value = row.text;
        control.el = el;
        if (row.readOnly) el.readOnly = true;
        else filterBox(win, id, control);
        if (row.kind === 'memo') el.classList.toggle('scrolled', Boolean(row.scrolled));
        // A box only read from may hold a whole thread: its long lines scroll, unwrapped.
        if (row.anyText) { el.wrap = 'off'; el.classList.add('unwrapped'); }
        if (row.copyAll) offerCopyAll(el);
        break;
      }
      case 'combo':
        el = document.createElement('select');
        el.className = 'combo';
        for (const item of row.items || []) {
          const option = document.createElement('option');
          option.textContent = item;
          el.append(option);
        }
        break;
      case 'list':
        el = document.createElement('select');
        el.className = 'list';
        el.size = 2;  // a list shown open, not a drop-down; its box gives its height
        el.addEventListener('change', () => post({ type: 'line', window: win.handle, id }));
        break;
      case 'button':
        el = document.createElement('button');
        el.type = 'button';
        el.className = 'button';
        el.textContent = row.text;
        el.addEventListener('click', () => post({ type: 'click', window: win.handle, id }));
        break;
      case 'check': {
        el = document.createElement('label');
        el.className = 'check';
        const box = document.createElement('input');
        box.type = 'checkbox';
        const caption = document.createElement('span');
        caption.textContent = row.text;
        el.append(box, caption);
        control.box = box;
        control.caption = caption;
        box.addEventListener('change', () => post({ type: 'toggle', window: win.handle, id }));
        control.focus = box;
        break;
      }
    }
    control.el = el;
    if (!control.focus) control.focus = el;
    el.dataset.name = row.name;
    if (row.kind !== 'page') place(el, row, fitsCaption);
    parent.el.append(el);
    win.controls[id] = control;
    win.ids.set(el, id);
    if (row.kind === 'label') pointerEvents(win, id, el);
    return control;
  }

  // The chosen tab is the strip's one stop (when the strip is a stop at all), and the focus on
  // the strip follows the choice.
  function choosePage(win, id, pages, index, byMember) {
    if (index === pages.index || index < 0 || index >= pages.pages.length) return;
    const focused = pages.strip.contains(document.activeElement);
    pages.index = index;
    pages.pages.forEach((p, i) => {
      p.page.hidden = i !== index;
      p.tab.setAttribute('aria-selected', String(i === index));
      p.tab.classList.toggle('current', i === index);
    });
    pages.focus = pages.pages[index].tab;
    rove(pages);
    // Another page starts at its top, where a phone's window has scrolled down the last one.
    win.frame.scrollTop = 0;
    if (focused) pages.focus.focus({ preventScroll: true });
    if (byMember) post({ type: 'page', window: win.handle, id });
  }
  function rove(pages) {
    pages.pages.forEach((p, i) => { p.tab.tabIndex = pages.stop && i === pages.index ? 0 : -1; });
  }

  // Labels and the form's background report the left button going down and coming up; the
  // program decides what was a click.
  function pointerEvents(win, id, el) {
    el.addEventListener('mousedown', (e) => {
      if (e.button !== 0 || e.target.closest('button, input, textarea, select') ||
          (id === 0 && e.target.closest('.titlebar'))) return;
      if (controlAt(win, e.target) !== id) return;
      pressedIn = win;
      post({ type: 'press', window: win.handle, id });
    });
    if (win.movers.has(id)) {
      el.addEventListener('mousemove', (e) => {
        if (controlAt(win, e.target) === id) post({ type: 'move', window: win.handle, id });
      });
    }
  }

  // The release goes to the window the button went down in, wherever the pointer is now; only a
  // press there waits for it.
  document.addEventListener('mouseup', (e) => {
    if (e.button !== 0 || !pressedIn) return;
    const win = pressedIn;
    pressedIn = null;
    if (windows.get(win.handle) === win) {
      post({ type: 'release', window: win.handle, id: controlAt(win, e.target) });
    }
  }, true);

