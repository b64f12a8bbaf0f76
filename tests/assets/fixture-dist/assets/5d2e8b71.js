const radar = document.getElementById("radar");
radar.textContent = "radar ready";
