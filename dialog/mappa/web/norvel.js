// The online map page: Leaflet over the tile service of norvel_servizi.js,
// the functions and elements the map dialog relies on (listed in
// Norvel.htm), and a message on the page, never a script error, for every
// service that cannot be reached.
(function () {
  "use strict";

  var servizi = window.NorvelServizi || {};
  var mappa = null;
  var marcatore = null;
  var righello = null;   // {punti, linea} while a distance is measured
  var ultimaAltitudine = 0;  // the answer that still counts
  var messaggioTessere = false;  // the message shown is about the tiles

  function elemento(id) { return document.getElementById(id); }

  // `servizio` names what failed ("mappa", "indirizzo", "altitudine",
  // "pagina"), for the dialog that watches the message.
  function mostraMessaggio(servizio, testo) {
    messaggioTessere = false;
    var messaggio = elemento("messaggio-rete");
    messaggio.dataset.servizio = servizio;
    messaggio.textContent = testo;
    messaggio.hidden = false;
  }

  function nascondiMessaggio() { elemento("messaggio-rete").hidden = true; }

  // A service address with its {name} fields filled in, each encoded.
  function indirizzoServizio(modello, valori) {
    return modello.replace(/\{(\w+)\}/g, function (campo, nome) {
      return Object.prototype.hasOwnProperty.call(valori, nome) ? encodeURIComponent(valori[nome]) : campo;
    });
  }

  function chiedeJson(indirizzo) {
    return fetch(indirizzo).then(function (risposta) {
      if (!risposta.ok) throw new Error("HTTP " + risposta.status);
      return risposta.json();
    });
  }

  // Exactly seven characters, as the dialog reads them: 41.9028, 9.19000.
  function setteCaratteri(valore) {
    var testo = valore.toFixed(4);
    if (testo.length < 7) testo = valore.toFixed(4 + 7 - testo.length);
    return testo.substring(0, 7);
  }

  function numeri(lat, lng) { return isFinite(lat) && isFinite(lng) && mappa !== null; }

  function posizionaMarcatore(punto) {
    if (marcatore === null) marcatore = L.marker(punto).addTo(mappa);
    else marcatore.setLatLng(punto);
  }

  function testoDistanza(metri) {
    return metri >= 1000 ? (metri / 1000).toFixed(2) + " km" : Math.round(metri) + " m";
  }

  function puntoRighello(punto) {
    righello.punti.push(punto);
    righello.linea.setLatLngs(righello.punti);
    var metri = 0;
    for (var k = 1; k < righello.punti.length; k++) metri += mappa.distance(righello.punti[k - 1], righello.punti[k]);
    elemento("distanza").textContent = "Distanza: " + testoDistanza(metri);
  }

  function leggeAltitudine(punto) {
    var richiesta = ++ultimaAltitudine;
    elemento("alt-control").textContent = "n.d.";
    if (!servizi.altitudine) {
      mostraMessaggio("altitudine", "Altitudine non disponibile: nessun servizio configurato in norvel_servizi.js.");
      return;
    }
    chiedeJson(indirizzoServizio(servizi.altitudine, { lat: punto.lat.toFixed(6), lon: punto.lng.toFixed(6) }))
      .then(function (dati) {
        if (richiesta !== ultimaAltitudine) return;  // a later point's answer counts
        var metri = dati && dati.results && dati.results[0] && dati.results[0].elevation;
        if (typeof metri !== "number" || !isFinite(metri)) {
          mostraMessaggio("altitudine", "Altitudine non disponibile: il servizio non la conosce per il punto scelto.");
          return;
        }
        elemento("alt-control").textContent = String(Math.round(metri));
        if (elemento("messaggio-rete").dataset.servizio === "altitudine") nascondiMessaggio();
      })
      .catch(function () {
        if (richiesta !== ultimaAltitudine) return;
        mostraMessaggio("altitudine", "Altitudine non disponibile: il servizio non risponde. Verificare la connessione a internet.");
      });
  }

  // A service whose address the page's Content-Security-Policy does not
  // allow: the administrator is told where to add it.
  document.addEventListener("securitypolicyviolation", function (evento) {
    // Leaflet stops a tile still loading at a change of zoom by pointing it
    // at a blank data: image; refused, it stops all the same.
    if (evento.blockedURI === "data") return;
    mostraMessaggio("pagina", "Servizio non consentito dalla pagina: " + evento.blockedURI +
                    " (aggiungerne l'indirizzo alla Content-Security-Policy di Norvel.htm).");
  });

  // First of all at every click: it chooses no point, unless the map says so.
  document.addEventListener("click", function () { elemento("click-valido").textContent = "0"; }, true);

  if (typeof L === "undefined") {
    mostraMessaggio("mappa", "Mappa non disponibile: la libreria leaflet non si trova accanto alla pagina.");
  } else {
    mappa = L.map("mappa").setView([41.9, 12.5], 6);
    var tessere = L.tileLayer(servizi.tessere || "", { maxZoom: 19, attribution: servizi.attribuzione || "" });
    tessere.on("tileerror", function () {
      mostraMessaggio("mappa", "Mappa non disponibile: impossibile raggiungere il servizio delle mappe. " +
                      "Verificare la connessione a internet.");
      messaggioTessere = true;
    });
    // A tile that arrives ends the tiles' message, and only that one (a
    // failed tile also counts as done for Leaflet's "load").
    tessere.on("tileload", function () { if (messaggioTessere) nascondiMessaggio(); });
    tessere.addTo(mappa);
    mappa.on("click", function (evento) {
      if (righello !== null) {
        puntoRighello(evento.latlng);
        return;
      }
      var punto = evento.latlng.wrap();
      elemento("latlng-control").textContent =
        "Latitudine: " + setteCaratteri(punto.lat) + " - Longitudine: " + setteCaratteri(punto.lng);
      elemento("click-valido").textContent = "1";
      posizionaMarcatore(punto);
      leggeAltitudine(punto);
    });
    if (!navigator.onLine) mostraMessaggio("mappa", "Nessuna connessione a internet: la mappa on-line non è disponibile.");
  }

  window.setLatLng = function (lat, lng) {
    if (!numeri(lat, lng)) return;
    posizionaMarcatore([lat, lng]);
    mappa.setView([lat, lng], 15);
  };

  window.GotoLatLng = function (lat, lng) {
    if (!numeri(lat, lng)) return;
    posizionaMarcatore([lat, lng]);
    mappa.panTo([lat, lng]);
  };

  window.GotoLatLng_ex = function (lat, lng) {
    if (!numeri(lat, lng)) return;
    posizionaMarcatore([lat, lng]);
    mappa.setView([lat, lng], 13);
  };

  window.codeAddress = function (indirizzo) {
    if (mappa === null) return;
    if (!servizi.geocodifica) {
      mostraMessaggio("indirizzo", "Ricerca degli indirizzi non disponibile: nessun servizio configurato in norvel_servizi.js.");
      return;
    }
    chiedeJson(indirizzoServizio(servizi.geocodifica, { q: String(indirizzo) }))
      .then(function (trovati) {
        var primo = Array.isArray(trovati) ? trovati[0] : null;
        var lat = primo ? parseFloat(primo.lat) : NaN, lng = primo ? parseFloat(primo.lon) : NaN;
        if (!isFinite(lat) || !isFinite(lng)) {
          mostraMessaggio("indirizzo", "Indirizzo non trovato: " + indirizzo + ".");
          return;
        }
        nascondiMessaggio();
        posizionaMarcatore([lat, lng]);
        mappa.setView([lat, lng], 17);
      })
      .catch(function () {
        mostraMessaggio("indirizzo", "Ricerca dell'indirizzo non disponibile: il servizio non risponde. " +
                        "Verificare la connessione a internet.");
      });
  };

  window.addruler = function () {
    if (mappa === null) return;
    window.clearDistance();
    righello = { punti: [], linea: L.polyline([], { color: "#c00000" }).addTo(mappa) };
    elemento("distanza").textContent = "Distanza: cliccare i punti sulla mappa";
  };

  window.clearDistance = function () {
    if (righello !== null) righello.linea.remove();
    righello = null;
    elemento("distanza").textContent = "";
  };
})();
