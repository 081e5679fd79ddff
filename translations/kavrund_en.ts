<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="nl_NL">
<context>
    <name>Texts</name>
    <message>
        <source>Copyright © 2026 Kavrund-ontwikkelaars. Vrije software onder de GNU GPL, versie 3 of later (GPL-3.0-or-later): verspreiden en wijzigen mag. ZONDER ENIGE GARANTIE. Licentie:
www.gnu.org/licenses/gpl-3.0.html</source>
        <translation>Copyright © 2026 Kavrund developers. Free software under the GNU GPL, version 3 or later (GPL-3.0-or-later): you may share and change it. WITHOUT ANY WARRANTY. Licence:
www.gnu.org/licenses/gpl-3.0.html</translation>
    </message>
    <message>
        <source>Over Kavrund</source>
        <translation>About Kavrund</translation>
    </message>
    <message>
        <source>Simulatie van peilingen (polls)</source>
        <translation>Simulation of opinion polls</translation>
    </message>
    <message>
        <source>Afbeelding van Kavrund: een klokvormig histogram</source>
        <translation>Picture of Kavrund: a bell-shaped histogram</translation>
    </message>
    <message>
        <source>Versie</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Scheidingslijn</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>OK: venster Over Kavrund sluiten</source>
        <translation>OK: close the About Kavrund window</translation>
    </message>
    <message>
        <source>Kavrund - Versie </source>
        <translation>Kavrund version </translation>
    </message>
    <message>
        <source> Kavrund: Simulatie van peilingen (polls)</source>
        <translation> Kavrund: Simulation of opinion polls</translation>
    </message>
    <message>
        <source>Kavrund: Simulatie van peilingen</source>
        <translation>Kavrund: Simulation of opinion polls</translation>
    </message>
    <message>
        <source>Kop: </source>
        <translation>Heading: </translation>
    </message>
    <message>
        <source>Paneel Populatie</source>
        <translation>Population panel</translation>
    </message>
    <message>
        <source>Populatie</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>Aantal variabelen: </source>
        <translation>Variables: </translation>
    </message>
    <message>
        <source>Aantal personen:</source>
        <translation>Persons:</translation>
    </message>
    <message>
        <source>Paneel Steekproef</source>
        <translation>Sample panel</translation>
    </message>
    <message>
        <source>Steekproef</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Omvang steekproef:</source>
        <translation>Sample size:</translation>
    </message>
    <message>
        <source>Doelvariabele:</source>
        <translation>Target variable:</translation>
    </message>
    <message>
        <source>Omvang steekproef</source>
        <translation>Sample size</translation>
    </message>
    <message>
        <source>Doelvariabele</source>
        <translation>Target variable</translation>
    </message>
    <message>
        <source>Paneel Non-respons</source>
        <translation>Non-response panel</translation>
    </message>
    <message>
        <source>Non-respons</source>
        <translation>Non-response</translation>
    </message>
    <message>
        <source>Genereer non-respons:</source>
        <translation>Generate non-response:</translation>
    </message>
    <message>
        <source>Non-respons variabele:</source>
        <translation>Non-response variable:</translation>
    </message>
    <message>
        <source>Responspercentage voor</source>
        <translation>Response rate for the</translation>
    </message>
    <message>
        <source>laagste waarde:</source>
        <translation>lowest value:</translation>
    </message>
    <message>
        <source>hoogste waarde:</source>
        <translation>highest value:</translation>
    </message>
    <message>
        <source>Non-respons variabele</source>
        <translation>Non-response variable</translation>
    </message>
    <message>
        <source>Responspercentage voor laagste waarde</source>
        <translation>Response rate for the lowest value</translation>
    </message>
    <message>
        <source>Responspercentage voor hoogste waarde</source>
        <translation>Response rate for the highest value</translation>
    </message>
    <message>
        <source>Genereer non-respons: Ja</source>
        <translation>Generate non-response: Yes</translation>
    </message>
    <message>
        <source>Genereer non-respons: Nee</source>
        <translation>Generate non-response: No</translation>
    </message>
    <message>
        <source>Paneel Wegen</source>
        <translation>Weighting panel</translation>
    </message>
    <message>
        <source>Wegen</source>
        <translation>Weighting</translation>
    </message>
    <message>
        <source>Voer weging uit:</source>
        <translation>Weight the sample:</translation>
    </message>
    <message>
        <source>Weegvariabele</source>
        <translation>Weighting variable</translation>
    </message>
    <message>
        <source>Voer weging uit: Ja</source>
        <translation>Weight the sample: Yes</translation>
    </message>
    <message>
        <source>Paneel Ontwerp en schatter</source>
        <translation>Panel Design and estimator</translation>
    </message>
    <message>
        <source>Ontwerp en schatter</source>
        <translation>Design and estimator</translation>
    </message>
    <message>
        <source>Ontwerp:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>Schatter:</source>
        <translation>Estimator:</translation>
    </message>
    <message>
        <source>Ontwerp</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Schatter</source>
        <translation>Estimator</translation>
    </message>
    <message>
        <source>Voer weging uit: Nee</source>
        <translation>Weight the sample: No</translation>
    </message>
    <message>
        <source>Paneel Simulatie</source>
        <translation>Simulation panel</translation>
    </message>
    <message>
        <source>Simulatie</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Aantal simulaties:</source>
        <translation>Simulations:</translation>
    </message>
    <message>
        <source>Soort simulatie</source>
        <translation>Type of simulation</translation>
    </message>
    <message>
        <source>Schattingen</source>
        <translation>Estimates</translation>
    </message>
    <message>
        <source>Intervallen</source>
        <translation>Intervals</translation>
    </message>
    <message>
        <source>Ondergrens van de X-as:</source>
        <translation>Lower limit of the X axis:</translation>
    </message>
    <message>
        <source>Bovengrens van de X-as:</source>
        <translation>Upper limit of the X axis:</translation>
    </message>
    <message>
        <source>Verticale compressiefactor:</source>
        <translation>Vertical compression factor:</translation>
    </message>
    <message>
        <source>Aantal simulaties</source>
        <translation>Number of simulations</translation>
    </message>
    <message>
        <source>Ondergrens van de X-as</source>
        <translation>Lower limit of the X axis</translation>
    </message>
    <message>
        <source>Bovengrens van de X-as</source>
        <translation>Upper limit of the X axis</translation>
    </message>
    <message>
        <source>Soort simulatie: Schattingen</source>
        <translation>Type of simulation: Estimates</translation>
    </message>
    <message>
        <source>Soort simulatie: Intervallen</source>
        <translation>Type of simulation: Intervals</translation>
    </message>
    <message>
        <source>Verticale compressiefactor: </source>
        <translation>Vertical compression factor: </translation>
    </message>
    <message>
        <source>Verticale compressiefactor: 1</source>
        <translation>Vertical compression factor: 1</translation>
    </message>
    <message>
        <source>Verticale compressiefactor: 2</source>
        <translation>Vertical compression factor: 2</translation>
    </message>
    <message>
        <source>Verticale compressiefactor: 4</source>
        <translation>Vertical compression factor: 4</translation>
    </message>
    <message>
        <source>Verticale compressiefactor: 8</source>
        <translation>Vertical compression factor: 8</translation>
    </message>
    <message>
        <source>Stop: opnieuw beginnen, als na het openen van de pagina</source>
        <translation>Quit: start afresh, as after opening the page</translation>
    </message>
    <message>
        <source>Lees populatie</source>
        <translation>Load population</translation>
    </message>
    <message>
        <source>Toon variabele</source>
        <translation>Show variable</translation>
    </message>
    <message>
        <source>Start simulatie</source>
        <translation>Start simulation</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Handleiding</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Lees populatie: een populatiebestand openen</source>
        <translation>Load population: open a population file</translation>
    </message>
    <message>
        <source>Toon variabele: de verdeling van een variabele bekijken</source>
        <translation>Show variable: view the distribution of a variable</translation>
    </message>
    <message>
        <source>Start simulatie met de huidige instellingen</source>
        <translation>Start the simulation with the current settings</translation>
    </message>
    <message>
        <source>Stop: het programma beëindigen</source>
        <translation>Quit: close the program</translation>
    </message>
    <message>
        <source>Over Kavrund: versie van het programma tonen</source>
        <translation>About Kavrund: show the program's version</translation>
    </message>
    <message>
        <source>Handleiding openen</source>
        <translation>Open the manual</translation>
    </message>
    <message>
        <source>Aantal variabelen</source>
        <translation>Number of variables</translation>
    </message>
    <message>
        <source>Aantal personen</source>
        <translation>Number of persons</translation>
    </message>
    <message>
        <source>Kavrund-Manual.pdf</source>
        <translation>Kavrund-Manual-en.pdf</translation>
    </message>
    <message>
        <source>Lagen van de weging</source>
        <translation>Weighting strata</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Kopieer de tekst van </source>
        <translation>Copy the text of </translation>
    </message>
    <message>
        <source>Kopieer de tekst van %1</source>
        <translation>Copy the text of %1</translation>
    </message>
    <message>
        <source>Sluit %1</source>
        <translation>Close %1</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Sluit </source>
        <translation>Close </translation>
    </message>
    <message>
        <source>Grafiek</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Voortgang</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Melding</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Melding: </source>
        <translation>Message: </translation>
    </message>
    <message>
        <source>De schattingen konden</source>
        <translation>The estimates could</translation>
    </message>
    <message>
        <source>De grafiek kon</source>
        <translation>The chart could</translation>
    </message>
    <message>
        <source>%1 niet worden bewaard in "%2": %3.</source>
        <translation>%1 not be saved in "%2": %3.</translation>
    </message>
    <message>
        <source>Variabele: </source>
        <translation>Variable: </translation>
    </message>
    <message>
        <source>Rechtsklik, de menutoets of Shift+F10 opent het menu Leerhulp.</source>
        <translation>Right-click, the menu key or Shift+F10 opens the Teaching aids menu.</translation>
    </message>
    <message>
        <source>Leerhulp</source>
        <translation>Teaching aids</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Laatste steekproef</source>
        <translation>Last sample</translation>
    </message>
    <message>
        <source>Opnieuw beginnen...</source>
        <translation>Start again...</translation>
    </message>
    <message>
        <source>Details van de simulatie</source>
        <translation>Details of the simulation</translation>
    </message>
    <message>
        <source>Getrokken records</source>
        <translation>Records drawn</translation>
    </message>
    <message>
        <source>Gemiddelde</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Histogram van de schattingen</source>
        <translation>Histogram of the estimates</translation>
    </message>
    <message>
        <source>Bewaar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Bewaar grafiek</source>
        <translation>Save the chart</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Statistieken van de simulatie</source>
        <translation>Statistics of the simulation</translation>
    </message>
    <message>
        <source>Volgende</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Volgende steekproef</source>
        <translation>Next sample</translation>
    </message>
    <message>
        <source>Langzaam</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Langzaam tot het einde</source>
        <translation>Slowly to the end</translation>
    </message>
    <message>
        <source>Snel</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Snel tot het einde</source>
        <translation>Fast to the end</translation>
    </message>
    <message>
        <source>OK, venster sluiten</source>
        <translation>OK, close the window</translation>
    </message>
    <message>
        <source>Gemiddelde van de schattingen</source>
        <translation>Mean of the estimates</translation>
    </message>
    <message>
        <source>Vorige run tonen</source>
        <translation>Show the previous run</translation>
    </message>
    <message>
        <source>Normale kromme</source>
        <translation>Normal curve</translation>
    </message>
    <message>
        <source>Resultaten van de simulatie</source>
        <translation>Results of the simulation</translation>
    </message>
    <message>
        <source>Non-respons: </source>
        <translation>Non-response: </translation>
    </message>
    <message>
        <source>Gemiddelde (theoretisch):</source>
        <translation>Mean (theoretical):</translation>
    </message>
    <message>
        <source>Gemiddelde (gesimuleerd):</source>
        <translation>Mean (simulated):</translation>
    </message>
    <message>
        <source>Standaardfout (theoretisch):</source>
        <translation>Standard error (theoretical):</translation>
    </message>
    <message>
        <source>Standaardfout (gesimuleerd):</source>
        <translation>Standard error (simulated):</translation>
    </message>
    <message>
        <source>Gemiddelde van de directe schattingen:</source>
        <translation>Mean of the direct estimates:</translation>
    </message>
    <message>
        <source>Standaardfout directe schatter (theoretisch):</source>
        <translation>Standard error, direct estimator (theoretical):</translation>
    </message>
    <message>
        <source>Standaardfout directe schatter (gesimuleerd):</source>
        <translation>Standard error, direct estimator (simulated):</translation>
    </message>
    <message>
        <source>OK: sluit de statistieken</source>
        <translation>OK: close the statistics</translation>
    </message>
    <message>
        <source>Percentage (theoretisch)</source>
        <translation>Percentage (theoretical)</translation>
    </message>
    <message>
        <source>Gemiddelde (theoretisch)</source>
        <translation>Mean (theoretical)</translation>
    </message>
    <message>
        <source>Percentage (gesimuleerd)</source>
        <translation>Percentage (simulated)</translation>
    </message>
    <message>
        <source>Gemiddelde (gesimuleerd)</source>
        <translation>Mean (simulated)</translation>
    </message>
    <message>
        <source>Weging:</source>
        <translation>Weighting:</translation>
    </message>
    <message>
        <source>Verwachting onder non-respons</source>
        <translation>Expected value under non-response</translation>
    </message>
    <message>
        <source>Vertekening (verwacht)</source>
        <translation>Bias (expected)</translation>
    </message>
    <message>
        <source>Standaardfout (theoretisch, volledige respons):</source>
        <translation>Standard error (theoretical, full response):</translation>
    </message>
    <message>
        <source>Standaardfout onder non-respons</source>
        <translation>Standard error under non-response</translation>
    </message>
    <message>
        <source>Ontwerpeffect van de gewichten (1 + CV²)</source>
        <translation>Design effect of the weights (1 + CV²)</translation>
    </message>
    <message>
        <source>Wortel uit de gemiddelde kwadratische fout</source>
        <translation>Root mean squared error (expected)</translation>
    </message>
    <message>
        <source>Kans op opnieuw trekken</source>
        <translation>Chance of a redraw</translation>
    </message>
    <message>
        <source>Vergelijk met de directe schatter</source>
        <translation>Compare with the direct estimator</translation>
    </message>
    <message>
        <source>Theorie onder het responsmodel</source>
        <translation>Theory under the response model</translation>
    </message>
    <message>
        <source>nog niet bekend</source>
        <translation>not known yet</translation>
    </message>
    <message>
        <source>Betrouwbaarheidsintervallen</source>
        <translation>Confidence intervals</translation>
    </message>
    <message>
        <source>Percentage correcte intervallen:</source>
        <translation>Coverage rate:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Automatisch tot het einde</source>
        <translation>Automatically to the end</translation>
    </message>
    <message>
        <source>Percentage correcte intervallen: </source>
        <translation>Coverage rate: </translation>
    </message>
    <message>
        <source>Gemiste intervallen markeren</source>
        <translation>Mark the missed intervals</translation>
    </message>
    <message>
        <source>Verdeling in de populatie</source>
        <translation>Distribution in the population</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Kengetallen van de variabele</source>
        <translation>Summary figures of the variable</translation>
    </message>
    <message>
        <source>OK: sluit de verdeling</source>
        <translation>OK: close the distribution</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <source>Gemiddelde:</source>
        <translation>Mean:</translation>
    </message>
    <message>
        <source>Std.afwijking:</source>
        <translation>Std. deviation:</translation>
    </message>
    <message>
        <source>Variabele</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Standaardafwijking</source>
        <translation>Standard deviation</translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation>Minimum: </translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation>Maximum: </translation>
    </message>
    <message>
        <source>Gemiddelde: </source>
        <translation>Mean: </translation>
    </message>
    <message>
        <source>Standaardafwijking: </source>
        <translation>Standard deviation: </translation>
    </message>
    <message>
        <source>niet te berekenen</source>
        <translation>cannot be computed</translation>
    </message>
    <message>
        <source>Selecteer variabele</source>
        <translation>Select variable</translation>
    </message>
    <message>
        <source>Keuze van de variabele</source>
        <translation>Choice of the variable</translation>
    </message>
    <message>
        <source>Variabele om te tonen</source>
        <translation>Variable to show</translation>
    </message>
    <message>
        <source>Kies de variabele waarvan de verdeling in de populatie wordt getoond</source>
        <translation>Choose the variable whose distribution in the population is shown</translation>
    </message>
    <message>
        <source>OK: toon de verdeling van de gekozen variabele</source>
        <translation>OK: show the distribution of the chosen variable</translation>
    </message>
    <message>
        <source>Annuleer</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Annuleer: sluit zonder een verdeling te tonen</source>
        <translation>Cancel: close without showing a distribution</translation>
    </message>
    <message>
        <source>"%1" bestaat al. Wilt u het vervangen?</source>
        <translation>"%1" already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Opnieuw beginnen</source>
        <translation>Start again</translation>
    </message>
    <message>
        <source>De volgende run begint met de toevalsgenerator zoals bij de start van het programma
(startgetal 0), of met een ander startgetal (0 tot en met 2147483647):</source>
        <translation>The next run starts the random number generator as at the start of the program
(seed 0), or with another seed (0 to 2147483647 inclusive):</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>"%1" is geen startgetal: typ een geheel getal van 0 tot en met 2147483647.</source>
        <translation>"%1" is not a seed: type a whole number from 0 to 2147483647 inclusive.</translation>
    </message>
    <message>
        <source>Kies variabelen</source>
        <translation>Choose variables</translation>
    </message>
    <message>
        <source>Dit bestand heeft %1 bruikbare variabelen; Kavrund laadt er hoogstens %2. Kies welke:</source>
        <translation>This file has %1 usable variables; Kavrund loads at most %2. Choose which:</translation>
    </message>
    <message>
        <source>Bruikbare variabelen</source>
        <translation>Usable variables</translation>
    </message>
    <message>
        <source>Laad</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>%1 gekozen.</source>
        <translation>%1 chosen.</translation>
    </message>
    <message>
        <source>%1 gekozen: kies er 1 tot %2.</source>
        <translation>%1 chosen: choose 1 to %2.</translation>
    </message>
    <message>
        <source>Nederlands / English</source>
        <translation>Nederlands / English</translation>
    </message>
    <message>
        <source>Taal: Nederlands / English</source>
        <translation>Language: Nederlands / English</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nee</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Kavrund - Handleiding</source>
        <translation>Kavrund - Manual</translation>
    </message>
    <message>
        <source>Kavrund 1.01 – Handleiding</source>
        <translation>Kavrund 1.01 – Manual</translation>
    </message>
    <message>
        <source>pagina %1 van %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>Automatische compressie</source>
        <translation>Automatic compression</translation>
    </message>
    <message>
        <source>Bij %1% past niet elk venster op het scherm; de weergave is nu %2%.</source>
        <translation>At %1% not every window fits on the screen; the view is now %2%.</translation>
    </message>
    <message>
        <source>Weergave</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Groter: Ctrl++, kleiner: Ctrl+-, normaal: Ctrl+0</source>
        <translation>Larger: Ctrl++, smaller: Ctrl+-, normal: Ctrl+0</translation>
    </message>
    <message>
        <source>Oefening</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>Menu van het hoofdvenster</source>
        <translation>Main window menu</translation>
    </message>
    <message>
        <source>Bewaar als oefening...</source>
        <translation>Save as exercise...</translation>
    </message>
    <message>
        <source>Toon oefening</source>
        <translation>Show exercise</translation>
    </message>
    <message>
        <source>Kopieer link</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>Bewaar oefening</source>
        <translation>Save exercise</translation>
    </message>
    <message>
        <source>Bewaar pagina</source>
        <translation>Save page</translation>
    </message>
    <message>
        <source>Link naar de oefening</source>
        <translation>Link to the exercise</translation>
    </message>
    <message>
        <source>De link naar de oefening is gekopieerd.</source>
        <translation>The link to the exercise has been copied.</translation>
    </message>
    <message>
        <source>Het bestand %1 kan niet worden geopend.</source>
        <translation>The file %1 cannot be opened.</translation>
    </message>
    <message>
        <source>De oefening gebruikt het voorbeeld %1; zet het naast de oefening.</source>
        <translation>The exercise uses the example %1; put it beside the exercise.</translation>
    </message>
    <message>
        <source>Oefening (*.kavrund)</source>
        <translation>Exercise (*.kavrund)</translation>
    </message>
    <message>
        <source>De oefening kan niet worden bewaard in %1.</source>
        <translation>The exercise cannot be saved in %1.</translation>
    </message>
    <message>
        <source>Bewaar als oefening</source>
        <translation>Save as exercise</translation>
    </message>
    <message>
        <source>Titel van de oefening</source>
        <translation>Title of the exercise</translation>
    </message>
    <message>
        <source>Opdracht voor de student</source>
        <translation>Instruction for the student</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Opdracht:</source>
        <translation>Instruction:</translation>
    </message>
</context>
</TS>
