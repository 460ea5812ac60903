// The floor the page's start-up is measured against: one line of Chinese, painted.
requestAnimationFrame(() => setTimeout(() => performance.mark('dbb-painted-bare'), 0));
