<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CompleteCard</name>
    <message>
        <source>I just earned %1 points on my grill. Get the #EmberlordApp today! %2</source>
        <translation>Gerade %1 Punkte an meinem Grill geholt. Hol dir die #EmberlordApp! %2</translation>
    </message>
</context>
<context>
    <name>ConsentDialog</name>
    <message>
        <source>Would you like your photo posted on the Emberlord wall of fame?</source>
        <translation>Soll dein Foto an die Emberlord-Ruhmeswand?</translation>
    </message>
    <message>
        <source>Uploading photo. Hold tight this wont take long...</source>
        <translation>Foto wird hochgeladen. Einen Moment, das geht schnell …</translation>
    </message>
    <message>
        <source>Your photo cannot be posted: no photo wall is set up here.</source>
        <translation>Dein Foto kann nicht gezeigt werden: Hier ist keine Fotowand eingerichtet.</translation>
    </message>
    <message>
        <source>Your photo could not be made ready for the wall. Try again?</source>
        <translation>Dein Foto ließ sich nicht für die Wand vorbereiten. Noch einmal?</translation>
    </message>
    <message>
        <source>Your photo was not posted: the wall could not be reached. Try again?</source>
        <translation>Dein Foto ist nicht angekommen: Die Wand war nicht erreichbar. Noch einmal?</translation>
    </message>
    <message>
        <source>Your photo was not posted: the wall did not answer. Try again?</source>
        <translation>Dein Foto ist nicht angekommen: Die Wand hat nicht geantwortet. Noch einmal?</translation>
    </message>
    <message>
        <source>Your photo was not posted: the wall answered with an error. Try again?</source>
        <translation>Dein Foto ist nicht angekommen: Die Wand meldete einen Fehler. Noch einmal?</translation>
    </message>
</context>
<context>
    <name>CookKeeper</name>
    <message>
        <source>The cook is saved again</source>
        <translation>Die Grillrunde wird wieder gespeichert</translation>
    </message>
    <message>
        <source>The cook could not be saved; it is kept on screen</source>
        <translation>Die Grillrunde ließ sich nicht speichern; sie bleibt auf dem Bildschirm</translation>
    </message>
    <message>
        <source>The cook could not be saved (%1); it is kept on screen</source>
        <translation>Die Grillrunde ließ sich nicht speichern (%1); sie bleibt auf dem Bildschirm</translation>
    </message>
</context>
<context>
    <name>DesktopCamera</name>
    <message>
        <source>Choose a photo of your meal</source>
        <translation>Wähle ein Foto von deinem Essen</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>Emberlord camera</source>
        <translation>Emberlord-Kamera</translation>
    </message>
    <message>
        <source>Waiting for the camera…</source>
        <translation>Warte auf die Kamera …</translation>
    </message>
</context>
<context>
    <name>DesktopNotices</name>
    <message>
        <source>A cook is on the grill</source>
        <translation>Es liegt etwas auf dem Grill</translation>
    </message>
    <message>
        <source>Position %1 · %2: done</source>
        <translation>Platz %1 · %2: fertig</translation>
    </message>
    <message>
        <source>Position %1 · %2: flip it</source>
        <translation>Platz %1 · %2: wenden</translation>
    </message>
</context>
<context>
    <name>DesktopShare</name>
    <message>
        <source>Could not save to %1 (%2) · picture copied instead</source>
        <translation>Nicht in %1 gespeichert (%2) · Bild stattdessen kopiert</translation>
    </message>
    <message>
        <source>Saved to %1 · message copied</source>
        <translation>In %1 gespeichert · Text kopiert</translation>
    </message>
</context>
<context>
    <name>GrillBoard</name>
    <message>
        <source>Emberlord grill board</source>
        <translation>Emberlord-Grillrost</translation>
    </message>
    <message>
        <source>A grill timer with six grill positions</source>
        <translation>Ein Grill-Timer mit sechs Grillplätzen</translation>
    </message>
    <message>
        <source>Take the %1 off? It will not score.</source>
        <translation>%1 vom Grill nehmen? Dafür gibt es keine Punkte.</translation>
    </message>
    <message>
        <source>Take off</source>
        <translation>Runter</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Drauflassen</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>option, then the kind</comment>
        <translation>%2, %1</translation>
    </message>
    <message>
        <source>Quit? The cook will wait, but its alarms stay silent till you return.</source>
        <translation>Beenden? Die Runde läuft weiter, nur ohne Wecker.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Keep cooking</source>
        <translation>Weitergrillen</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Nach „%1“ fehlt ein Wert.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach „%1“.</translation>
    </message>
    <message>
        <source>Emberlord, the grill timer.</source>
        <translation>Emberlord, der Grill-Timer.</translation>
    </message>
    <message>
        <source>Show these options.</source>
        <translation>Zeigt diese Optionen.</translation>
    </message>
    <message>
        <source>Where the records and usage events live.</source>
        <translation>Wo Punkte, Zählerstände und Nutzungsereignisse liegen.</translation>
    </message>
    <message>
        <source>An INI file of settings.</source>
        <translation>Eine INI-Datei mit Einstellungen.</translation>
    </message>
    <message>
        <source>Run the clock N times faster (N from 0.01 to 10000).</source>
        <translation>Lässt die Uhr N-mal schneller laufen (N von 0.01 bis 10000).</translation>
    </message>
    <message>
        <source>On SIGUSR1, write the scene as JSON to FILE.</source>
        <translation>Schreibt bei SIGUSR1 die Szene als JSON in FILE.</translation>
    </message>
    <message>
        <source>The camera delivers this picture.</source>
        <translation>Die Kamera liefert dieses Bild.</translation>
    </message>
    <message>
        <source>Show the texts in this language (en, de, es), whatever the system&apos;s.</source>
        <translation>Zeigt die Texte in dieser Sprache (en, de, es), egal was das System eingestellt hat.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>--time-scale needs a number from %1 to %2, not &quot;%3&quot;</source>
        <translation>--time-scale braucht eine Zahl von %1 bis %2, nicht „%3“</translation>
    </message>
    <message>
        <source>--data-dir needs a folder name</source>
        <translation>--data-dir braucht einen Ordnernamen</translation>
    </message>
    <message>
        <source>no display to open a window on (%1); start it from a desktop session</source>
        <translation>kein Bildschirm für ein Fenster (%1); starte es aus einer Desktop-Sitzung</translation>
    </message>
</context>
<context>
    <name>PhotoShares</name>
    <message>
        <source>Emberlord Points</source>
        <translation>Emberlord-Punkte</translation>
    </message>
    <message>
        <source>Get #EmberlordApp to start sharing and competing from your grill. %1</source>
        <translation>Hol dir die #EmberlordApp und miss dich direkt vom Grill aus mit anderen. %1</translation>
    </message>
</context>
<context>
    <name>ScoresScreen</name>
    <message>
        <source>ddd d MMM yyyy, HH:mm</source>
        <comment>date format</comment>
        <translation>ddd, d. MMM yyyy, HH:mm</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>date format</comment>
        <translation>d. MMM yyyy</translation>
    </message>
</context>
<context>
    <name>Scoring</name>
    <message>
        <source>Your points and grill counts are saved again</source>
        <translation>Punkte und Zählerstände werden wieder gespeichert</translation>
    </message>
    <message>
        <source>Your points are saved again</source>
        <translation>Deine Punkte werden wieder gespeichert</translation>
    </message>
    <message>
        <source>Your grill counts are saved again</source>
        <translation>Deine Zählerstände werden wieder gespeichert</translation>
    </message>
    <message>
        <source>Your points and grill counts could not be saved; the app will try again</source>
        <translation>Punkte und Zählerstände ließen sich nicht speichern; die App versucht es erneut</translation>
    </message>
    <message>
        <source>Your points could not be saved; the app will try again</source>
        <translation>Deine Punkte ließen sich nicht speichern; die App versucht es erneut</translation>
    </message>
    <message>
        <source>Your grill counts could not be saved; the app will try again</source>
        <translation>Deine Zählerstände ließen sich nicht speichern; die App versucht es erneut</translation>
    </message>
    <message>
        <source>Your points and grill counts could not be saved (%1); the app will try again</source>
        <translation>Punkte und Zählerstände ließen sich nicht speichern (%1); die App versucht es erneut</translation>
    </message>
    <message>
        <source>Your points could not be saved (%1); the app will try again</source>
        <translation>Deine Punkte ließen sich nicht speichern (%1); die App versucht es erneut</translation>
    </message>
    <message>
        <source>Your grill counts could not be saved (%1); the app will try again</source>
        <translation>Deine Zählerstände ließen sich nicht speichern (%1); die App versucht es erneut</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>Add meat, position %1</source>
        <translation>Fleisch auflegen, Platz %1</translation>
    </message>
    <message>
        <source>+10 seconds, position %1</source>
        <translation>+10 Sekunden, Platz %1</translation>
    </message>
    <message>
        <source>Take off, position %1</source>
        <translation>Vom Grill nehmen, Platz %1</translation>
    </message>
    <message>
        <source>Heat gauge, position %1</source>
        <translation>Hitzeanzeige, Platz %1</translation>
    </message>
    <message>
        <source>Start grilling</source>
        <translation>Grillen starten</translation>
    </message>
    <message>
        <source>Visit our website</source>
        <translation>Zu unserer Website</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Kitchen view</source>
        <translation>Küchenansicht</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Share score</source>
        <translation>Punkte teilen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Platz %1</translation>
    </message>
    <message>
        <source>Position %1: %2</source>
        <translation>Platz %1: %2</translation>
    </message>
    <message>
        <source>Position %1, %2</source>
        <translation>Platz %1, %2</translation>
    </message>
    <message>
        <source>%1, position %2</source>
        <translation>%1, Platz %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>what a number counts, then the number</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>adsForPoints.json</name>
    <message>
        <source>Watch a short ad for 100 bonus points?</source>
        <translation>Kurze Werbung ansehen für 100 Bonuspunkte?</translation>
    </message>
    <message>
        <source>Yes!</source>
        <translation>Ja!</translation>
    </message>
    <message>
        <source>No thanks</source>
        <translation>Nein, danke</translation>
    </message>
</context>
<context>
    <name>art</name>
    <message>
        <source>ACHIEVEMENTS</source>
        <translation>ERFOLGE</translation>
    </message>
    <message>
        <source>LIFETIME GRILLED</source>
        <translation>ALLES GEGRILLTE</translation>
    </message>
    <message>
        <source>COUNT</source>
        <translation>ANZAHL</translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation>T-Bone</translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation>Rumpsteak</translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation>Rib-Eye</translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation>Filet</translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation>Hüftsteak</translation>
    </message>
    <message>
        <source>6 oz Burger</source>
        <translation>Burger 170 g</translation>
    </message>
    <message>
        <source>8 oz Burger</source>
        <translation>Burger 225 g</translation>
    </message>
    <message>
        <source>Boneless Chicken</source>
        <translation>Hähnchen ausgelöst</translation>
    </message>
    <message>
        <source>Bone-In Chicken</source>
        <translation>Hähnchen am Knochen</translation>
    </message>
    <message>
        <source>Boneless Pork Chop</source>
        <translation>Kotelett ausgelöst</translation>
    </message>
    <message>
        <source>Bone-In Pork Chop</source>
        <translation>Kotelett am Knochen</translation>
    </message>
    <message>
        <source>Total grilled</source>
        <translation>Insgesamt</translation>
    </message>
    <message>
        <source>Cows</source>
        <translation>Rinder</translation>
    </message>
    <message>
        <source>Pigs</source>
        <translation>Schweine</translation>
    </message>
    <message>
        <source>Chickens</source>
        <translation>Hähnchen</translation>
    </message>
    <message>
        <source>BADGES</source>
        <translation>ABZEICHEN</translation>
    </message>
    <message>
        <source>First Grill</source>
        <translation>Angegrillt</translation>
    </message>
    <message>
        <source>Whole Hog</source>
        <translation>Ganze Sau</translation>
    </message>
    <message>
        <source>Cattle Baron</source>
        <translation>Rinderbaron</translation>
    </message>
    <message>
        <source>Grill Master</source>
        <translation>Grillmeister</translation>
    </message>
    <message>
        <source>10 Pieces</source>
        <translation>10 Stücke</translation>
    </message>
    <message>
        <source>20 Pieces</source>
        <translation>20 Stücke</translation>
    </message>
    <message>
        <source>50 Pieces</source>
        <translation>50 Stücke</translation>
    </message>
    <message>
        <source>Burger Boss</source>
        <translation>Burger-Boss</translation>
    </message>
    <message>
        <source>Chop Shop</source>
        <translation>Kotelett-Profi</translation>
    </message>
    <message>
        <source>Steak Sampler</source>
        <translation>Steak-Kenner</translation>
    </message>
    <message>
        <source>Triple Threat</source>
        <translation>Dreierpack</translation>
    </message>
    <message>
        <source>Chicken Champ</source>
        <translation>Hähnchen-Held</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>HOCH</translation>
    </message>
    <message>
        <source>MED-HIGH</source>
        <translation>MITTEL</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>NIEDRIG</translation>
    </message>
    <message>
        <source>ADD MEAT</source>
        <translation>AUFLEGEN</translation>
    </message>
    <message>
        <source>GRILLING COMPLETE!</source>
        <translation>ALLES GEGRILLT!</translation>
    </message>
    <message>
        <source>POINTS EARNED</source>
        <translation>PUNKTE GEHOLT</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>FERTIG</translation>
    </message>
    <message>
        <source>SHARE SCORE</source>
        <translation>PUNKTE TEILEN</translation>
    </message>
    <message>
        <source>I just earned</source>
        <translation>Gerade geholt:</translation>
    </message>
    <message>
        <source>POINTS</source>
        <translation>PUNKTE</translation>
    </message>
    <message>
        <source>Every screen and control, from ADD MEAT to DONE</source>
        <translation>Jeder Knopf, von AUFLEGEN bis FERTIG</translation>
    </message>
    <message>
        <source>Fresh off my grill</source>
        <translation>Frisch vom Grill</translation>
    </message>
    <message>
        <source>START GRILLING</source>
        <translation>LOS GEHT&apos;S</translation>
    </message>
    <message>
        <source>Visit our website</source>
        <translation>Unsere Website</translation>
    </message>
</context>
<context>
    <name>badges</name>
    <message>
        <source>Grill your first steak, pork chop or chicken</source>
        <translation>Grill dein erstes Steak, Kotelett oder Hähnchen</translation>
    </message>
    <message>
        <source>Grill %1 pieces</source>
        <translation>Grill %1 Stücke</translation>
    </message>
    <message>
        <source>Grill %1 burgers</source>
        <translation>Grill %1 Burger</translation>
    </message>
    <message>
        <source>Grill %1 pork chops</source>
        <translation>Grill %1 Koteletts</translation>
    </message>
    <message>
        <source>Grill every steak cut once</source>
        <translation>Grill jede Steaksorte einmal</translation>
    </message>
    <message>
        <source>Grill a steak, a pork chop and a chicken</source>
        <translation>Grill ein Steak, ein Kotelett und ein Hähnchen</translation>
    </message>
    <message>
        <source>Grill %1 chicken breasts</source>
        <translation>Grill %1 Hähnchenbrüste</translation>
    </message>
    <message>
        <source>Grill %1 steaks</source>
        <translation>Grill %1 Steaks</translation>
    </message>
    <message>
        <source>Grill %1 chicken breasts, %2 pork chops and %3 steaks</source>
        <translation>Grill %1 Hähnchenbrüste, %2 Koteletts und %3 Steaks</translation>
    </message>
    <message>
        <source>%1: earned!</source>
        <translation>%1: geschafft!</translation>
    </message>
</context>
<context>
    <name>banner</name>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>FLIP</source>
        <translation>WENDEN</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>FERTIG</translation>
    </message>
</context>
<context>
    <name>board.json</name>
    <message>
        <source>One moment...</source>
        <translation>Einen Moment …</translation>
    </message>
</context>
<context>
    <name>catalogue</name>
    <message>
        <source>Steak</source>
        <translation>Steak</translation>
    </message>
    <message>
        <source>Burger</source>
        <translation>Burger</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Hähnchen</translation>
    </message>
    <message>
        <source>Pork Chop</source>
        <translation>Kotelett</translation>
    </message>
    <message>
        <source>Blue Rare</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Rare</source>
        <translation>Blutig</translation>
    </message>
    <message>
        <source>Medium Rare</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Medium Well</source>
        <translation>Fast durch</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Durch</translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation>T-Bone</translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation>Rumpsteak</translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation>Rib-Eye</translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation>Filet</translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation>Hüftsteak</translation>
    </message>
    <message>
        <source>6 oz</source>
        <translation>170 g</translation>
    </message>
    <message>
        <source>8 oz</source>
        <translation>225 g</translation>
    </message>
    <message>
        <source>Boneless</source>
        <translation>ausgelöst</translation>
    </message>
    <message>
        <source>Bone-In</source>
        <translation>am Knochen</translation>
    </message>
</context>
<context>
    <name>catalogue (in a sentence)</name>
    <message>
        <source>T-bone</source>
        <translation>T-Bone</translation>
    </message>
    <message>
        <source>striploin</source>
        <translation>Rumpsteak</translation>
    </message>
    <message>
        <source>ribeye</source>
        <translation>Rib-Eye</translation>
    </message>
    <message>
        <source>tenderloin</source>
        <translation>Filet</translation>
    </message>
    <message>
        <source>top sirloin</source>
        <translation>Hüftsteak</translation>
    </message>
    <message>
        <source>burger</source>
        <translation>Burger</translation>
    </message>
    <message>
        <source>chicken</source>
        <translation>Hähnchen</translation>
    </message>
    <message>
        <source>pork chop</source>
        <translation>Kotelett</translation>
    </message>
</context>
<context>
    <name>chooseBurgerSize.json</name>
    <message>
        <source>How big is the burger?</source>
        <translation>Wie groß ist der Burger?</translation>
    </message>
    <message>
        <source>6 oz</source>
        <translation>170 g</translation>
    </message>
    <message>
        <source>8 oz</source>
        <translation>225 g</translation>
    </message>
</context>
<context>
    <name>chooseChickenOption.json</name>
    <message>
        <source>Chicken breast</source>
        <translation>Hähnchenbrust</translation>
    </message>
    <message>
        <source>Boneless</source>
        <translation>Ohne Knochen</translation>
    </message>
    <message>
        <source>Bone-In</source>
        <translation>Mit Knochen</translation>
    </message>
</context>
<context>
    <name>chooseMeatMenu.json</name>
    <message>
        <source>What&apos;s going on the grill?</source>
        <translation>Was kommt auf den Grill?</translation>
    </message>
    <message>
        <source>Steak</source>
        <translation>Steak</translation>
    </message>
    <message>
        <source>Burger</source>
        <translation>Burger</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Hähnchen</translation>
    </message>
    <message>
        <source>Pork Chop</source>
        <translation>Kotelett</translation>
    </message>
</context>
<context>
    <name>choosePorkChopOption.json</name>
    <message>
        <source>Pork chop</source>
        <translation>Schweinekotelett</translation>
    </message>
    <message>
        <source>Boneless</source>
        <translation>Ohne Knochen</translation>
    </message>
    <message>
        <source>Bone-In</source>
        <translation>Mit Knochen</translation>
    </message>
</context>
<context>
    <name>chooseSteakDoneness.json</name>
    <message>
        <source>How do you like it?</source>
        <translation>Wie soll es werden?</translation>
    </message>
    <message>
        <source>Blue Rare</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Rare</source>
        <translation>Blutig</translation>
    </message>
    <message>
        <source>Medium Rare</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Medium Well</source>
        <translation>Fast durch</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Durch</translation>
    </message>
</context>
<context>
    <name>chooseSteakType.json</name>
    <message>
        <source>Which cut?</source>
        <translation>Welches Stück?</translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation>T-Bone</translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation>Rumpsteak</translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation>Rib-Eye</translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation>Filet</translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation>Hüftsteak</translation>
    </message>
</context>
<context>
    <name>completeCard.json</name>
    <message>
        <source>Scores</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Badges</source>
        <translation>Abzeichen</translation>
    </message>
</context>
<context>
    <name>grill</name>
    <message>
        <source>done</source>
        <translation>fertig</translation>
    </message>
    <message>
        <source>side %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>help.json</name>
    <message>
        <source>The title screen</source>
        <translation>Der Startbildschirm</translation>
    </message>
    <message>
        <source>START GRILLING uncovers the grill board. The house button at its top left brings this screen back at any time; the cook goes on beneath it, alarms included.</source>
        <translation>LOS GEHT&apos;S deckt den Grillrost auf. Das Haus oben links holt diesen Bildschirm jederzeit zurück; die Grillrunde läuft darunter weiter, Wecker inklusive.</translation>
    </message>
    <message>
        <source>Scores: the leaderboards; on a computer, which has none, your total, best cook and last 50 cooks.</source>
        <translation>Punkte: die Bestenlisten; am Computer deine Summe, beste Runde und die letzten 50.</translation>
    </message>
    <message>
        <source>Badges: your lifetime counts and badges (section 9).</source>
        <translation>Abzeichen: alles je Gegrillte und deine Abzeichen (Abschnitt 9).</translation>
    </message>
    <message>
        <source>Photo: opens the camera (section 8).</source>
        <translation>Foto: öffnet die Kamera (Abschnitt 8).</translation>
    </message>
    <message>
        <source>Tips: grilling tips for each meat (section 10).</source>
        <translation>Tipps: Grilltipps für jedes Fleisch (Abschnitt 10).</translation>
    </message>
    <message>
        <source>Help: this page.</source>
        <translation>Hilfe: diese Seite.</translation>
    </message>
    <message>
        <source>Emberlord on the web.</source>
        <translation>Emberlord im Netz.</translation>
    </message>
    <message>
        <source>Put meat on the grill</source>
        <translation>Fleisch auflegen</translation>
    </message>
    <message>
        <source>The grill has six positions. Tap ADD MEAT on any free one, then choose the meat: Steak, Burger, Chicken or Pork Chop.</source>
        <translation>Der Grill hat sechs Plätze. Tippe auf einem freien auf AUFLEGEN und wähle das Fleisch: Steak, Burger, Hähnchen oder Kotelett.</translation>
    </message>
    <message>
        <source>Steak: the cut (T-Bone, Striploin, Ribeye, Tenderloin or Top Sirloin), then the doneness (Blue Rare, Rare, Medium Rare, Medium, Medium Well or Well Done).</source>
        <translation>Steak: das Stück (T-Bone, Rumpsteak, Rib-Eye, Filet oder Hüftsteak), dann die Garstufe (Bleu, Blutig, Rosa, Medium, Fast durch oder Durch).</translation>
    </message>
    <message>
        <source>Burger: the size, 6 oz or 8 oz.</source>
        <translation>Burger: die Größe, 170 g oder 225 g.</translation>
    </message>
    <message>
        <source>Chicken or Pork Chop: Bone-In or Boneless.</source>
        <translation>Hähnchen oder Kotelett: mit oder ohne Knochen.</translation>
    </message>
    <message>
        <source>Each menu has a back button, and its bottom line says which grill position it fills.</source>
        <translation>Jedes Menü hat einen Zurück-Knopf, und seine unterste Zeile sagt, welchen Grillplatz es belegt.</translation>
    </message>
    <message>
        <source>For grill position 1</source>
        <translation>Für Grillplatz 1</translation>
    </message>
    <message>
        <source>Cook a side</source>
        <translation>Eine Seite grillen</translation>
    </message>
    <message>
        <source>The piece lands on its position under a START banner, with its heat gauge beside it; the caption under the gauge says what the piece is and which side cooks.</source>
        <translation>Das Stück landet auf seinem Platz unter einem START-Schild, mit der Hitzeanzeige daneben; die Zeile darunter sagt, was es ist und welche Seite gerade grillt.</translation>
    </message>
    <message>
        <source>Tap the piece, or its START banner, to put it on the heat: the banner turns grey and counts the side down in minutes:seconds. While a side counts down, taps on the piece do nothing.</source>
        <translation>Tippe auf das Stück oder sein START-Schild, um es auf die Hitze zu legen: Das Schild wird grau und zählt die Seite in Minuten:Sekunden herunter. Solange eine Seite läuft, bewirkt Tippen auf das Stück nichts.</translation>
    </message>
    <message>
        <source>adds ten seconds to the side counting down.</source>
        <translation>gibt der laufenden Seite zehn Sekunden dazu.</translation>
    </message>
    <message>
        <source>takes the piece off, without points (asks first while it counts).</source>
        <translation>nimmt das Stück ohne Punkte herunter (fragt vorher, solange es läuft).</translation>
    </message>
    <message>
        <source>The gauge shows the heat each side wants: High, Medium-high or Low. Tap a gauge to enlarge it; tap it again, or start the next side, to shrink it.</source>
        <translation>Die Anzeige zeigt die Hitze für jede Seite: hoch, mittelhoch oder niedrig. Antippen vergrößert sie; erneutes Tippen oder die nächste Seite verkleinert sie.</translation>
    </message>
    <message>
        <source>T-Bone · Rare
side 1 of 4</source>
        <translation>T-Bone · Blutig
Seite 1 von 4</translation>
    </message>
    <message>
        <source>FLIP!</source>
        <translation>WENDEN!</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Tap to start</source>
        <translation>Tippen zum Start</translation>
    </message>
    <message>
        <source>Side cooking</source>
        <translation>Seite grillt</translation>
    </message>
    <message>
        <source>FLIP</source>
        <translation>WENDEN</translation>
    </message>
    <message>
        <source>Turn it, tap it</source>
        <translation>Wenden, tippen</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>FERTIG</translation>
    </message>
    <message>
        <source>Cooked</source>
        <translation>Gar</translation>
    </message>
    <message>
        <source>When a side reaches zero the banner turns red and says FLIP, and an alarm rings until a piece is tapped.</source>
        <translation>Bei null wird das Schild rot und zeigt WENDEN; ein Wecker klingelt, bis ein Stück angetippt wird.</translation>
    </message>
    <message>
        <source>Turn the meat over and tap the piece to start the next side; that also stops the alarm.</source>
        <translation>Dreh das Fleisch um und tippe auf das Stück, um die nächste Seite zu starten; das stoppt auch den Wecker.</translation>
    </message>
    <message>
        <source>Steaks and pork chops have four sides (two turns for each face, for the grill marks); burgers and chicken two.</source>
        <translation>Steaks und Koteletts haben vier Seiten (jede Fläche zweimal, fürs Muster), Burger und Hähnchen zwei.</translation>
    </message>
    <message>
        <source>DONE, and points</source>
        <translation>FERTIG, und Punkte</translation>
    </message>
    <message>
        <source>After the last side the banner turns green and says DONE, a chime plays, and the piece scores at once. The total at the top right is stored immediately. A DONE piece stays on its position until the cook is over.</source>
        <translation>Nach der letzten Seite wird das Schild grün und zeigt FERTIG, ein Gong ertönt und das Stück punktet sofort. Die Summe oben rechts wird gleich gespeichert. Ein fertiges Stück bleibt liegen, bis die Grillrunde vorbei ist.</translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation>T-Bone</translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation>Filet</translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation>Rumpsteak</translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation>Rib-Eye</translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation>Hüftsteak</translation>
    </message>
    <message>
        <source>Burger</source>
        <translation>Burger</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Huhn</translation>
    </message>
    <message>
        <source>Pork Chop</source>
        <translation>Kotelett</translation>
    </message>
    <message>
        <source>The completion card</source>
        <translation>Die Abschlusskarte</translation>
    </message>
    <message>
        <source>When nothing is cooking any more, the completion card shows the cook&apos;s points. Its buttons:</source>
        <translation>Wenn nichts mehr grillt, zeigt die Abschlusskarte die Punkte der Grillrunde. Ihre Knöpfe:</translation>
    </message>
    <message>
        <source>Scores: the leaderboards, or your own scores.</source>
        <translation>Punkte: die Bestenlisten oder deine Punkte.</translation>
    </message>
    <message>
        <source>Badges: your badges (section 9).</source>
        <translation>Abzeichen: deine Abzeichen (Abschnitt 9).</translation>
    </message>
    <message>
        <source>Share score saves a 600 x 600 picture of the score with a message in the Pictures/Emberlord folder, and copies the message to the clipboard.</source>
        <translation>PUNKTE TEILEN speichert ein Bild der Punkte (600 x 600) mit einem Text im Ordner Bilder/Emberlord und kopiert den Text in die Zwischenablage.</translation>
    </message>
    <message>
        <source>Done clears the grill for the next cook.</source>
        <translation>FERTIG räumt den Grill für die nächste Runde.</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Badges</source>
        <translation>Abzeichen</translation>
    </message>
    <message>
        <source>Bonus points</source>
        <translation>Bonuspunkte</translation>
    </message>
    <message>
        <source>Watch a short ad for 100 bonus points?</source>
        <translation>Kurze Werbung ansehen für 100 Bonuspunkte?</translation>
    </message>
    <message>
        <source>Yes!</source>
        <translation>Ja!</translation>
    </message>
    <message>
        <source>No thanks</source>
        <translation>Nein, danke</translation>
    </message>
    <message>
        <source>Once per cook, when the first side starts, a banner at the top offers 100 bonus points for watching a short advertisement. The points come when the advertisement is closed. A desktop computer shows no advertisements: there Yes only sends the banner away.</source>
        <translation>Einmal pro Grillrunde, wenn die erste Seite startet, bietet ein Banner oben 100 Bonuspunkte für eine kurze Werbung. Die Punkte gibt es, wenn die Werbung geschlossen wird. Ein Desktop-Computer zeigt keine Werbung: Dort schickt Ja nur das Banner weg.</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Photo, on the title screen or the completion card, opens the camera. On a computer that is a webcam if one is connected; otherwise a file chooser, for a picture already taken. You can also drop a picture file on the window.</source>
        <translation>Foto, auf dem Startbildschirm oder der Abschlusskarte, öffnet die Kamera: am Computer eine Webcam, wenn eine da ist, sonst eine Dateiauswahl für ein fertiges Bild. Du kannst auch eine Bilddatei aufs Fenster ziehen.</translation>
    </message>
    <message>
        <source>Drag the photo to move it.</source>
        <translation>Zieh das Foto, um es zu verschieben.</translation>
    </message>
    <message>
        <source>Scroll to zoom (pinch with two fingers on a touch screen).</source>
        <translation>Scrollen zoomt (auf einem Touchscreen mit zwei Fingern).</translation>
    </message>
    <message>
        <source>Shift + scroll, or two fingers, turns it.</source>
        <translation>Umschalt + Scrollen, oder zwei Finger, dreht es.</translation>
    </message>
    <message>
        <source>Crop cuts the square. Then the app asks whether the photo may go on the Emberlord wall of fame: Yes posts it and earns 250 points; No skips it.</source>
        <translation>Schneiden schneidet das Quadrat aus. Dann fragt die App, ob das Foto an die Emberlord-Ruhmeswand darf: Ja zeigt es dort und bringt 250 Punkte; Nein lässt es aus.</translation>
    </message>
    <message>
        <source>Share saves a 600 x 600 card with the photo; Done or the back arrow leaves.</source>
        <translation>Teilen speichert eine Karte (600 x 600) mit dem Foto; Fertig oder der Zurück-Pfeil verlässt den Bildschirm.</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>The Badges screen keeps lifetime counts of every cut, and of whole animals: 100 steaks make a cow, and so do 300 6-oz or 250 8-oz burgers; 5 chicken breasts make a chicken; 70 pork chops a pig.</source>
        <translation>Der Abzeichen-Bildschirm zählt alles je Gegrillte, Stück für Stück und in ganzen Tieren: 100 Steaks ergeben ein Rind, ebenso 300 Burger zu 170 g oder 250 zu 225 g; 5 Hähnchenbrüste ein Hähnchen; 70 Koteletts ein Schwein.</translation>
    </message>
    <message>
        <source>Cow</source>
        <translation>Rind</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Schwein</translation>
    </message>
    <message>
        <source>Twelve badges, lit once earned:</source>
        <translation>Zwölf Abzeichen, die aufleuchten, sobald sie verdient sind:</translation>
    </message>
    <message>
        <source>1: A first steak, pork chop or chicken</source>
        <translation>1: Ein erstes Steak, Kotelett oder Hähnchen</translation>
    </message>
    <message>
        <source>2: 10 pieces</source>
        <translation>2: 10 Stücke</translation>
    </message>
    <message>
        <source>3: 20 pieces</source>
        <translation>3: 20 Stücke</translation>
    </message>
    <message>
        <source>4: 50 pieces</source>
        <translation>4: 50 Stücke</translation>
    </message>
    <message>
        <source>5: 10 burgers</source>
        <translation>5: 10 Burger</translation>
    </message>
    <message>
        <source>6: 20 pork chops</source>
        <translation>6: 20 Koteletts</translation>
    </message>
    <message>
        <source>7: Every steak cut once</source>
        <translation>7: Jede Steaksorte einmal</translation>
    </message>
    <message>
        <source>8: A steak, a pork chop and a chicken</source>
        <translation>8: Ein Steak, ein Kotelett und ein Hähnchen</translation>
    </message>
    <message>
        <source>9: 50 chicken</source>
        <translation>9: 50 Hähnchen</translation>
    </message>
    <message>
        <source>10: 70 pork chops</source>
        <translation>10: 70 Koteletts</translation>
    </message>
    <message>
        <source>11: 100 steaks</source>
        <translation>11: 100 Steaks</translation>
    </message>
    <message>
        <source>12: 5 chicken, 70 pork chops and 100 steaks</source>
        <translation>12: 5 Hähnchen, 70 Koteletts und 100 Steaks</translation>
    </message>
    <message>
        <source>Grilling tips</source>
        <translation>Grilltipps</translation>
    </message>
    <message>
        <source>The Tips screen has grilling tips for each meat; its tabs choose the meat.</source>
        <translation>Der Tipps-Bildschirm hat Grilltipps für jedes Fleisch; die Reiter wählen das Fleisch.</translation>
    </message>
    <message>
        <source>Steak</source>
        <translation>Steak</translation>
    </message>
    <message>
        <source>Burgers</source>
        <translation>Burger</translation>
    </message>
    <message>
        <source>Pork Chops</source>
        <translation>Koteletts</translation>
    </message>
    <message>
        <source>Taps and touches</source>
        <translation>Tippen und Berühren</translation>
    </message>
    <message>
        <source>A touch counts as a tap only when the finger comes up within 25 units of where it went down (the screen is 1136 units wide). Sliding off a button cancels it.</source>
        <translation>Tippen zählt nur, wenn der Finger höchstens 25 Einheiten vom Aufsetzpunkt abhebt (der Bildschirm ist 1136 breit). Wegwischen bricht ab.</translation>
    </message>
    <message>
        <source>How to use Emberlord</source>
        <translation>So geht Emberlord</translation>
    </message>
</context>
<context>
    <name>kitchenView.json</name>
    <message>
        <source>Kitchen view</source>
        <translation>Küchenansicht</translation>
    </message>
</context>
<context>
    <name>menus</name>
    <message>
        <source>For grill position %1</source>
        <translation>Für Grillplatz %1</translation>
    </message>
</context>
<context>
    <name>photos.json</name>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Drag to move</source>
        <translation>Ziehen: verschieben</translation>
    </message>
    <message>
        <source>Pinch or scroll to zoom</source>
        <translation>Zoom: kneifen, scrollen</translation>
    </message>
    <message>
        <source>Turn, or Shift + scroll</source>
        <translation>Drehen: Umschalt + Rad</translation>
    </message>
    <message>
        <source>Take photo</source>
        <translation>Knipsen</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation>Instagram</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Would you like your photo posted on the Emberlord wall of fame?</source>
        <translation>Soll dein Foto an die Emberlord-Ruhmeswand?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>scores.json</name>
    <message>
        <source>No cooks yet: your first finished cook shows here.</source>
        <translation>Noch keine Grillrunde: Deine erste fertige erscheint hier.</translation>
    </message>
    <message>
        <source>points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>LIFETIME POINTS</source>
        <translation>PUNKTE INSGESAMT</translation>
    </message>
    <message>
        <source>BEST COOK</source>
        <translation>BESTE RUNDE</translation>
    </message>
</context>
<context>
    <name>tips.json</name>
    <message>
        <source>Grilling tips</source>
        <translation>Grilltipps</translation>
    </message>
    <message>
        <source>Steak</source>
        <translation>Steak</translation>
    </message>
    <message>
        <source>Burgers</source>
        <translation>Burger</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Hähnchen</translation>
    </message>
    <message>
        <source>Pork Chops</source>
        <translation>Koteletts</translation>
    </message>
    <message>
        <source>DONE WHEN</source>
        <translation>FERTIG BEI</translation>
    </message>
    <message>
        <source>145&#xa0;°F</source>
        <translation>145&#xa0;°F</translation>
    </message>
    <message>
        <source>63&#xa0;°C</source>
        <translation>63&#xa0;°C</translation>
    </message>
    <message>
        <source>+ 3-minute rest</source>
        <translation>+ 3 Minuten ruhen</translation>
    </message>
    <message>
        <source>The safe minimum; rarer is your choice.</source>
        <translation>Das sichere Minimum; blutiger ist deine Wahl.</translation>
    </message>
    <message>
        <source>Warm, dry and salted</source>
        <translation>Zimmerwarm, trocken, gesalzen</translation>
    </message>
    <message>
        <source>Take the steak out of the fridge 20–30&#xa0;minutes ahead, pat it dry with paper towel and salt both sides.</source>
        <translation>Nimm das Steak 20–30&#xa0;Minuten vorher aus dem Kühlschrank, tupfe es mit Küchenpapier trocken und salze beide Seiten.</translation>
    </message>
    <message>
        <source>Hot, clean, oiled grate</source>
        <translation>Heißer, sauberer, geölter Rost</translation>
    </message>
    <message>
        <source>Preheat the grill on high for 10–15&#xa0;minutes, brush the grate clean, then wipe it with an oiled paper towel.</source>
        <translation>Heiz den Grill 10–15&#xa0;Minuten auf hoher Stufe vor, bürste den Rost sauber und wisch ihn mit geöltem Küchenpapier ab.</translation>
    </message>
    <message>
        <source>Thin or thick</source>
        <translation>Dünn oder dick</translation>
    </message>
    <message>
        <source>Thin cuts (under 1&#xa0;in / 2.5&#xa0;cm) cook&#xa0;in&#xa0;minutes over high direct heat; sear thick ones hot, then finish them over lower heat.</source>
        <translation>Dünne Stücke (unter 2,5&#xa0;cm) sind über starker Hitze in Minuten gar; dicke scharf anbraten, dann sanfter garen.</translation>
    </message>
    <message>
        <source>Flip when it lets go</source>
        <translation>Wenden, wenn es sich löst</translation>
    </message>
    <message>
        <source>A good sear releases from the grate by itself, so don&apos;t tug. Turn the steak each time the timer says FLIP.</source>
        <translation>Gut angebraten löst es sich von selbst vom Rost: nicht zerren. Wende das Steak bei jedem WENDEN.</translation>
    </message>
    <message>
        <source>Check with a thermometer</source>
        <translation>Mit dem Thermometer prüfen</translation>
    </message>
    <message>
        <source>At the thickest part: rare 125&#xa0;°F / 52&#xa0;°C · medium rare 135&#xa0;°F / 57&#xa0;°C · medium 145&#xa0;°F / 63&#xa0;°C · well done 160&#xa0;°F / 71&#xa0;°C</source>
        <translation>An der dicksten Stelle: blutig 125&#xa0;°F / 52&#xa0;°C · rosa 135&#xa0;°F / 57&#xa0;°C · medium 145&#xa0;°F / 63&#xa0;°C · durch 160&#xa0;°F / 71&#xa0;°C</translation>
    </message>
    <message>
        <source>160&#xa0;°F</source>
        <translation>160&#xa0;°F</translation>
    </message>
    <message>
        <source>71&#xa0;°C</source>
        <translation>71&#xa0;°C</translation>
    </message>
    <message>
        <source>in the centre</source>
        <translation>in der Mitte</translation>
    </message>
    <message>
        <source>Ground meat: cook it right through.</source>
        <translation>Hackfleisch: immer ganz durchgaren.</translation>
    </message>
    <message>
        <source>Preheat to medium-high for 10–15&#xa0;minutes; brush the grate clean and oil it so the patties don&apos;t stick.</source>
        <translation>Heiz 10–15&#xa0;Minuten auf mittelhoher Stufe vor; bürste den Rost sauber und öl ihn, damit die Patties nicht kleben.</translation>
    </message>
    <message>
        <source>Press a thumb dimple</source>
        <translation>Eine Daumenmulde drücken</translation>
    </message>
    <message>
        <source>A shallow dent&#xa0;in the middle of each raw patty keeps it flat instead of puffing up into a ball.</source>
        <translation>Eine flache Mulde in der Mitte jedes rohen Patties hält es flach, statt dass es sich zur Kugel wölbt.</translation>
    </message>
    <message>
        <source>Don&apos;t press them</source>
        <translation>Nicht andrücken</translation>
    </message>
    <message>
        <source>Squashing a burger with the spatula pushes its juices out into the fire and leaves it dry. Let it sizzle.</source>
        <translation>Wer den Burger mit dem Wender plattdrückt, presst den Saft ins Feuer und macht ihn trocken. Lass ihn brutzeln.</translation>
    </message>
    <message>
        <source>Flip once</source>
        <translation>Nur einmal wenden</translation>
    </message>
    <message>
        <source>Leave the patty until it releases from the grate, then turn it once, when the timer says FLIP.</source>
        <translation>Lass das Patty liegen, bis es sich vom Rost löst, und wende es einmal, wenn der Timer WENDEN zeigt.</translation>
    </message>
    <message>
        <source>Trust a thermometer</source>
        <translation>Dem Thermometer trauen</translation>
    </message>
    <message>
        <source>Colour is not a reliable sign: a brown middle can still be underdone. Make sure the centre reads 160&#xa0;°F / 71&#xa0;°C.</source>
        <translation>Die Farbe täuscht: Auch innen braun kann noch zu roh sein. Sorg dafür, dass der Kern 160&#xa0;°F / 71&#xa0;°C erreicht.</translation>
    </message>
    <message>
        <source>165&#xa0;°F</source>
        <translation>165&#xa0;°F</translation>
    </message>
    <message>
        <source>74&#xa0;°C</source>
        <translation>74&#xa0;°C</translation>
    </message>
    <message>
        <source>at the thickest part</source>
        <translation>im dicksten Teil</translation>
    </message>
    <message>
        <source>The same for every kind of poultry.</source>
        <translation>Das gilt für jedes Geflügel.</translation>
    </message>
    <message>
        <source>Even thickness</source>
        <translation>Gleichmäßig dick</translation>
    </message>
    <message>
        <source>Pound the thick end of a breast between two sheets of plastic wrap so the thin end doesn&apos;t dry out first.</source>
        <translation>Klopf das dicke Ende der Brust zwischen Frischhaltefolie flach, damit das dünne nicht zuerst austrocknet.</translation>
    </message>
    <message>
        <source>Medium heat, clean grate</source>
        <translation>Mittlere Hitze, sauberer Rost</translation>
    </message>
    <message>
        <source>Preheat, brush the grate clean and oil it. Medium to medium-high heat cooks the meat through before the outside burns.</source>
        <translation>Vorheizen, Rost sauber bürsten und ölen. Mittlere Hitze gart das Fleisch durch, bevor es außen verbrennt.</translation>
    </message>
    <message>
        <source>Bone-in takes longer</source>
        <translation>Mit Knochen dauert länger</translation>
    </message>
    <message>
        <source>Meat next to the bone cooks last: bone-in breasts need more time than boneless ones, finished over lower heat.</source>
        <translation>Am Knochen wird das Fleisch zuletzt gar: Brust am Knochen braucht länger und gart bei weniger Hitze fertig.</translation>
    </message>
    <message>
        <source>Flip when it releases</source>
        <translation>Wenden, wenn es sich löst</translation>
    </message>
    <message>
        <source>Chicken sticks until it has browned. Turn it once it lets go of the grate and the timer says FLIP.</source>
        <translation>Hähnchen klebt, bis es gebräunt ist. Wende es, sobald es sich vom Rost löst und der Timer WENDEN zeigt.</translation>
    </message>
    <message>
        <source>165 °F, not clear juices</source>
        <translation>165 °F, nicht klarer Saft</translation>
    </message>
    <message>
        <source>Juices running clear are no proof. Measure 165&#xa0;°F / 74&#xa0;°C at the thickest part, away from the bone.</source>
        <translation>Klarer Saft beweist nichts. Miss 165&#xa0;°F / 74&#xa0;°C an der dicksten Stelle, nicht am Knochen.</translation>
    </message>
    <message>
        <source>A little pink inside is fine.</source>
        <translation>Innen etwas rosa ist in Ordnung.</translation>
    </message>
    <message>
        <source>Choose thick chops</source>
        <translation>Dicke Koteletts wählen</translation>
    </message>
    <message>
        <source>Chops 1–1½&#xa0;in (2.5–4&#xa0;cm) thick stay juicier; thin ones dry out quickly over the fire.</source>
        <translation>Koteletts von 2,5–4&#xa0;cm Dicke bleiben saftiger; dünne trocknen über dem Feuer schnell aus.</translation>
    </message>
    <message>
        <source>Brine them, if you like</source>
        <translation>Einlegen, wer mag</translation>
    </message>
    <message>
        <source>Optional: an hour or two&#xa0;in salted water (1/4 cup kosher salt per quart or litre) keeps them moist. Pat dry.</source>
        <translation>Nach Wunsch: ein, zwei Stunden in Salzwasser (etwa 60&#xa0;g grobes Salz pro Liter) halten sie saftig. Danach trocken tupfen.</translation>
    </message>
    <message>
        <source>Preheat for 10–15&#xa0;minutes, brush the grate clean and oil it, then sear the chops over direct heat.</source>
        <translation>Heiz 10–15&#xa0;Minuten vor, bürste den Rost sauber und öl ihn, dann brate die Koteletts über direkter Hitze an.</translation>
    </message>
    <message>
        <source>A seared chop releases by itself. Turn it at each FLIP: each face goes down twice, for crosshatch marks.</source>
        <translation>Gut angebraten löst es sich von selbst. Bei jedem WENDEN umdrehen: jede Seite zweimal, fürs Rautenmuster.</translation>
    </message>
    <message>
        <source>145 °F, then rest</source>
        <translation>145 °F, dann ruhen</translation>
    </message>
    <message>
        <source>Take the chops off at 145&#xa0;°F / 63&#xa0;°C at the thickest part, then let them rest 3&#xa0;minutes before cutting.</source>
        <translation>Nimm die Koteletts bei 145&#xa0;°F / 63&#xa0;°C an der dicksten Stelle herunter und lass sie vor dem Anschneiden 3&#xa0;Minuten ruhen.</translation>
    </message>
</context>
<context>
    <name>titleScreen.json</name>
    <message>
        <source>Scores</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Badges</source>
        <translation>Abzeichen</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tipps</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
</TS>
