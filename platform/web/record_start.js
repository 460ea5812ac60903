// Run under node when the page is built: records the calls the program makes into the page
// before it first waits for the member, and writes them after the start script (start.js), as
// dbbAhead. face_calls.js makes them as the page loads, so that the welcome dialog shows while the
// program is still on its way.
//
//     node record_start.js start.js out/start.js
//
// Only calls that build or set what the page shows are recorded. The recording stops at the first
// other call (one that reads a control, opens an address, shows a box, ...): the page makes
// ahead only what comes before it.
var DbbFace = (() => {
  const fs = require('fs');
  const [source, target] = process.argv.slice(2);
  const shows = new Set(['createWindow', 'add', 'setText', 'setEnabled', 'setChecked', 'setPageIndex',
    'setLook', 'setFocus', 'show']);
  const calls = [];
  const finish = () => {
    fs.writeFileSync(target, fs.readFileSync(source, 'utf8') +
      '// The calls the program makes before it first waits (written when the page was built).\n' +
      'window.dbbAhead = ' + JSON.stringify(calls) + ';\n');
    process.exit(0);
  };
  return new Proxy({}, {
    get(_, name) {
      return shows.has(name) ? (...args) => { calls.push([name, ...args]); } : finish;
    },
  });
})();
