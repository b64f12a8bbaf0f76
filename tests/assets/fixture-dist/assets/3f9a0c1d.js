const root = document.getElementById("root");
const market = { id: "1.234567", runners: [{ id: 1, back: 2.02, lay: 2.04 }, { id: 2, back: 3.1, lay: 3.15 }] };
function render(m) {
  root.textContent = m.runners.map((r) => `${r.id}: ${r.back} / ${r.lay}`).join("\n");
}
render(market);
