  // ---- The controls: an element for each row, placed and dressed as the layout says ----

  const kinds = ['form', 'pages', 'page', 'group', 'label', 'edit', 'memo', 'combo', 'button', 'check', 'list'];
  // Face names as the layouts give them, with the faces that stand in for them elsewhere: the
  // browser does not follow the system's aliases for a bare Chinese name.
  const fontFamilies = {
    '宋体': '"宋体", SimSun, NSimSun, "AR PL UMing CN", "AR PL UMing TW", "AR PL UMing", serif',
    '楷体_GB2312': '"楷体_GB2312", KaiTi_GB2312, KaiTi, "楷体", STKaiti, "AR PL UKai CN", "AR PL UKai TW", "AR PL UKai", serif',
  };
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

  function applyLook(el, face, height, bold, underline, colour) {
    el.style.fontFamily = family(face);
    el.style.fontSize = height + 'px';
    el.style.fontWeight = bold ? 'bold' : 'normal';
    el.style.textDecoration = underline ? 'underline' : 'none';
    el.style.color = colour;
    el.style.setProperty('--ink-more', readable(colour));
    // The layout's height, which the touch arrangement raises to what a phone reads.
    el.style.setProperty('--size', height + 'px');
  }

  function place(el, x, y, w, h) {
    el.style.left = x + 'px';
    el.style.top = y + 'px';
    if (w > 0) el.style.width = w + 'px';
    if (h > 0) el.style.height = h + 'px';
    // The touch arrangement keeps a box at least as high as the layout has it.
    if (h > 0) el.style.setProperty('--h', h + 'px');
  }

  // The control under a point, in that window: -1 for none.
  function controlAt(win, target) {
    for (let el = target; el && el !== document.body; el = el.parentElement) {
      if (el.dbbWindow === win.handle && el.dbbId !== undefined) return el.dbbId;
      if (el === win.frame) return -1;
    }
    return -1;
  }

  function build(win, id, parent, kind, x, y, w, h, text, flags, items, name) {
    const parentEl = win.elements[parent];
    let el, focusEl;
    switch (kinds[kind]) {
      case 'pages': {
        el = document.createElement('div');
        el.className = 'pages';
        const strip = document.createElement('div');
        strip.className = 'tabs';
        strip.setAttribute('role', 'tablist');
        el.append(strip);
        el.dbbStrip = strip;
        el.dbbPages = [];
        el.dbbIndex = 0;
        el.dbbStop = false;
        // Along the strip with the arrow keys (round at its ends), Home and End: a page chosen
        // by the member, as with the mouse.
        strip.addEventListener('keydown', (e) => {
          if (e.altKey || e.ctrlKey || e.metaKey) return;
          const count = el.dbbPages.length;
          const to = { ArrowRight: el.dbbIndex + 1, ArrowLeft: el.dbbIndex - 1, Home: 0, End: count - 1 }[e.key];
          if (to === undefined) return;
          e.preventDefault();
          choosePage(win, id, el, (to + count) % count, true);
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
        tab.textContent = text;
        tab.id = 'dbb' + win.handle + '-tab' + id;
        el.id = 'dbb' + win.handle + '-page' + id;
        tab.setAttribute('aria-controls', el.id);
        el.setAttribute('aria-labelledby', tab.id);
        const index = parentEl.dbbPages.length;
        tab.addEventListener('mousedown', (e) => {
          if (e.button !== 0) return;
          e.preventDefault();
          choosePage(win, parent, parentEl, index, true);
          parentEl.dbbFocus.focus();
        });
        parentEl.dbbStrip.append(tab);
        parentEl.dbbPages.push({ page: el, tab });
        if (index === 0) parentEl.dbbFocus = tab;
        el.dbbTab = tab;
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
        caption.textContent = text;
        // Named after its caption, whatever the program writes there.
        caption.id = 'dbb' + win.handle + '-caption' + id;
        el.setAttribute('aria-labelledby', caption.id);
        el.append(caption);
        el.dbbCaption = caption;
        break;
      }
      case 'label':
        el = document.createElement('div');
        el.className = 'label';
        el.textContent = text;
        if (w <= 0 || h <= 0) el.classList.add('fit');
        else if (flags & 8) el.classList.add('autosize');
        break;
      case 'edit':
      case 'memo': {
        el = document.createElement(kinds[kind] === 'edit' ? 'input' : 'textarea');
        if (kinds[kind] === 'edit') el.type = 'text';
        el.className = kinds[kind];
        el.spellcheck = false;
        el.autocomplete = 'off';
        el.value = text;
        if (flags & 1) el.readOnly = true;
        else filterBox(win, id, el);
        if (kinds[kind] === 'memo') el.classList.toggle('scrolled', Boolean(flags & 2));
        // A box only read from may hold a whole thread: its long lines scroll, unwrapped.
        if (flags & 16) { el.wrap = 'off'; el.classList.add('unwrapped'); }
        if (flags & 4) offerCopyAll(el);
        break;
      }
      case 'combo':
        el = document.createElement('select');
        el.className = 'combo';
        for (const item of items) {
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
        el.textContent = text;
        el.addEventListener('click', () => post({ type: 'click', window: win.handle, id }));
        break;
      case 'check': {
        el = document.createElement('label');
        el.className = 'check';
        const box = document.createElement('input');
        box.type = 'checkbox';
        const caption = document.createElement('span');
        caption.textContent = text;
        el.append(box, caption);
        el.dbbBox = box;
        el.dbbCaption = caption;
        box.addEventListener('change', () => post({ type: 'toggle', window: win.handle, id }));
        focusEl = box;
        break;
      }
    }
    el.dbbWindow = win.handle;
    el.dbbId = id;
    el.dataset.name = name;
    if (!el.dbbFocus) el.dbbFocus = focusEl || el;
    if (kinds[kind] !== 'page') place(el, x, y, w, h);
    (kinds[kind] === 'page' ? parentEl : parentEl.dbbInner || parentEl).append(el);
    win.elements[id] = el;
    if (kinds[kind] === 'label' || kinds[kind] === 'form') pointerEvents(win, id, el);
    return el;
  }

  // The chosen tab is the strip's one stop (when the strip is a stop at all), and the focus on
  // the strip follows the choice.
  function choosePage(win, id, el, index, byMember) {
    if (index === el.dbbIndex || index < 0 || index >= el.dbbPages.length) return;
    const focused = el.dbbStrip.contains(document.activeElement);
    el.dbbIndex = index;
    el.dbbPages.forEach((p, i) => {
      p.page.hidden = i !== index;
      p.tab.setAttribute('aria-selected', String(i === index));
      p.tab.classList.toggle('current', i === index);
    });
    el.dbbFocus = el.dbbPages[index].tab;
    rove(el);
    // Another page starts at its top, where a phone's window has scrolled down the last one.
    win.frame.scrollTop = 0;
    if (focused) el.dbbFocus.focus({ preventScroll: true });
    if (byMember) post({ type: 'page', window: win.handle, id });
  }
  function rove(pages) {
    pages.dbbPages.forEach((p, i) => { p.tab.tabIndex = pages.dbbStop && i === pages.dbbIndex ? 0 : -1; });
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

