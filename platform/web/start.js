// Fetches and compiles the program at once, while the page's own script is still loading and
// being read; the script then only instantiates it. A server that does not send the wasm type
// gets the slower way: the whole file first, then the compile.
window.dbbProgram = WebAssembly.compileStreaming(fetch('dianbingbu.wasm', { credentials: 'same-origin' }))
  .catch(() => fetch('dianbingbu.wasm', { credentials: 'same-origin' })
    .then((response) => response.arrayBuffer())
    .then((bytes) => WebAssembly.compile(bytes)));
