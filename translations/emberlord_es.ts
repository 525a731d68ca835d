<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CompleteCard</name>
    <message>
        <source>I just earned %1 points on my grill. Get the #EmberlordApp today! %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsentDialog</name>
    <message>
        <source>Would you like your photo posted on the Emberlord wall of fame?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading photo. Hold tight this wont take long...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your photo cannot be posted: no photo wall is set up here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your photo could not be made ready for the wall. Try again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your photo was not posted: the wall could not be reached. Try again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your photo was not posted: the wall did not answer. Try again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your photo was not posted: the wall answered with an error. Try again?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CookKeeper</name>
    <message>
        <source>The cook is saved again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cook could not be saved; it is kept on screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cook could not be saved (%1); it is kept on screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopCamera</name>
    <message>
        <source>Choose a photo of your meal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emberlord camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the camera…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopNotices</name>
    <message>
        <source>A cook is on the grill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1 · %2: done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1 · %2: flip it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopShare</name>
    <message>
        <source>Could not save to %1 (%2) · picture copied instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved to %1 · message copied</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GrillBoard</name>
    <message>
        <source>Emberlord grill board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A grill timer with six grill positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take the %1 off? It will not score.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>option, then the kind</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit? The cook will wait, but its alarms stay silent till you return.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep cooking</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emberlord, the grill timer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show these options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the records and usage events live.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An INI file of settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run the clock N times faster (N from 0.01 to 10000).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On SIGUSR1, write the scene as JSON to FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera delivers this picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the texts in this language (en, de, es), whatever the system&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--time-scale needs a number from %1 to %2, not &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--data-dir needs a folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no display to open a window on (%1); start it from a desktop session</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotoShares</name>
    <message>
        <source>Emberlord Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get #EmberlordApp to start sharing and competing from your grill. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScoresScreen</name>
    <message>
        <source>ddd d MMM yyyy, HH:mm</source>
        <comment>date format</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>date format</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scoring</name>
    <message>
        <source>Your points and grill counts are saved again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your points are saved again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your grill counts are saved again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your points and grill counts could not be saved; the app will try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your points could not be saved; the app will try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your grill counts could not be saved; the app will try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your points and grill counts could not be saved (%1); the app will try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your points could not be saved (%1); the app will try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your grill counts could not be saved (%1); the app will try again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>Add meat, position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+10 seconds, position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take off, position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heat gauge, position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start grilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit our website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kitchen view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, position %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>what a number counts, then the number</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>adsForPoints.json</name>
    <message>
        <source>Watch a short ad for 100 bonus points?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No thanks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>badges</name>
    <message>
        <source>Grill your first steak, pork chop or chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grill %1 pieces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grill %1 burgers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grill %1 pork chops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grill every steak cut once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grill a steak, a pork chop and a chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grill %1 chicken breasts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grill %1 steaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grill %1 chicken breasts, %2 pork chops and %3 steaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: earned!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>banner</name>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DONE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>board.json</name>
    <message>
        <source>One moment...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>catalogue</name>
    <message>
        <source>Steak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pork Chop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue Rare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium Rare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium Well</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boneless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bone-In</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>catalogue (in a sentence)</name>
    <message>
        <source>T-bone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>striploin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ribeye</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tenderloin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>top sirloin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>burger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pork chop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>chooseBurgerSize.json</name>
    <message>
        <source>How big is the burger?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 oz</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>chooseChickenOption.json</name>
    <message>
        <source>Chicken breast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boneless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bone-In</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>chooseMeatMenu.json</name>
    <message>
        <source>What&apos;s going on the grill?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pork Chop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>choosePorkChopOption.json</name>
    <message>
        <source>Pork chop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boneless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bone-In</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>chooseSteakDoneness.json</name>
    <message>
        <source>How do you like it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue Rare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium Rare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium Well</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>chooseSteakType.json</name>
    <message>
        <source>Which cut?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>completeCard.json</name>
    <message>
        <source>Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Badges</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>grill</name>
    <message>
        <source>done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>side %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>help.json</name>
    <message>
        <source>The title screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START GRILLING uncovers the grill board. The house button at its top left brings this screen back at any time; the cook goes on beneath it, alarms included.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scores: the leaderboards; on a computer, which has none, your total, best cook and last 50 cooks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Badges: your lifetime counts and badges (section 9).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo: opens the camera (section 8).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips: grilling tips for each meat (section 10).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help: this page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emberlord on the web.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put meat on the grill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The grill has six positions. Tap ADD MEAT on any free one, then choose the meat: Steak, Burger, Chicken or Pork Chop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steak: the cut (T-Bone, Striploin, Ribeye, Tenderloin or Top Sirloin), then the doneness (Blue Rare, Rare, Medium Rare, Medium, Medium Well or Well Done).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burger: the size, 6 oz or 8 oz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chicken or Pork Chop: Bone-In or Boneless.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each menu has a back button, and its bottom line says which grill position it fills.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For grill position 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cook a side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The piece lands on its position under a START banner, with its heat gauge beside it; the caption under the gauge says what the piece is and which side cooks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap the piece, or its START banner, to put it on the heat: the banner turns grey and counts the side down in minutes:seconds. While a side counts down, taps on the piece do nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>adds ten seconds to the side counting down.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>takes the piece off, without points (asks first while it counts).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gauge shows the heat each side wants: High, Medium-high or Low. Tap a gauge to enlarge it; tap it again, or start the next side, to shrink it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T-Bone · Rare
side 1 of 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLIP!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side cooking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn it, tap it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DONE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cooked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a side reaches zero the banner turns red and says FLIP, and an alarm rings until a piece is tapped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn the meat over and tap the piece to start the next side; that also stops the alarm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steaks and pork chops have four sides (two turns for each face, for the grill marks); burgers and chicken two.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DONE, and points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After the last side the banner turns green and says DONE, a chime plays, and the piece scores at once. The total at the top right is stored immediately. A DONE piece stays on its position until the cook is over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pork Chop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The completion card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When nothing is cooking any more, the completion card shows the cook&apos;s points. Its buttons:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scores: the leaderboards, or your own scores.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Badges: your badges (section 9).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share score saves a 600 x 600 picture of the score with a message in the Pictures/Emberlord folder, and copies the message to the clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done clears the grill for the next cook.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Badges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bonus points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch a short ad for 100 bonus points?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No thanks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once per cook, when the first side starts, a banner at the top offers 100 bonus points for watching a short advertisement. The points come when the advertisement is closed. A desktop computer shows no advertisements: there Yes only sends the banner away.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo, on the title screen or the completion card, opens the camera. On a computer that is a webcam if one is connected; otherwise a file chooser, for a picture already taken. You can also drop a picture file on the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag the photo to move it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll to zoom (pinch with two fingers on a touch screen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift + scroll, or two fingers, turns it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop cuts the square. Then the app asks whether the photo may go on the Emberlord wall of fame: Yes posts it and earns 250 points; No skips it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share saves a 600 x 600 card with the photo; Done or the back arrow leaves.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Badges screen keeps lifetime counts of every cut, and of whole animals: 100 steaks make a cow, and so do 300 6-oz or 250 8-oz burgers; 5 chicken breasts make a chicken; 70 pork chops a pig.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twelve badges, lit once earned:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1: A first steak, pork chop or chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2: 10 pieces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3: 20 pieces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4: 50 pieces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5: 10 burgers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6: 20 pork chops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7: Every steak cut once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8: A steak, a pork chop and a chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9: 50 chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10: 70 pork chops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11: 100 steaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12: 5 chicken, 70 pork chops and 100 steaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grilling tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Tips screen has grilling tips for each meat; its tabs choose the meat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burgers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pork Chops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taps and touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A touch counts as a tap only when the finger comes up within 25 units of where it went down (the screen is 1136 units wide). Sliding off a button cancels it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to use Emberlord</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kitchenView.json</name>
    <message>
        <source>Kitchen view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>menus</name>
    <message>
        <source>For grill position %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>photos.json</name>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag to move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinch or scroll to zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn, or Shift + scroll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like your photo posted on the Emberlord wall of fame?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>scores.json</name>
    <message>
        <source>No cooks yet: your first finished cook shows here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LIFETIME POINTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BEST COOK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tips.json</name>
    <message>
        <source>Grilling tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burgers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pork Chops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DONE WHEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>145&#xa0;°F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>63&#xa0;°C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ 3-minute rest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The safe minimum; rarer is your choice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warm, dry and salted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take the steak out of the fridge 20–30&#xa0;minutes ahead, pat it dry with paper towel and salt both sides.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot, clean, oiled grate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preheat the grill on high for 10–15&#xa0;minutes, brush the grate clean, then wipe it with an oiled paper towel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thin or thick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thin cuts (under 1&#xa0;in / 2.5&#xa0;cm) cook&#xa0;in&#xa0;minutes over high direct heat; sear thick ones hot, then finish them over lower heat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip when it lets go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A good sear releases from the grate by itself, so don&apos;t tug. Turn the steak each time the timer says FLIP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check with a thermometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At the thickest part: rare 125&#xa0;°F / 52&#xa0;°C · medium rare 135&#xa0;°F / 57&#xa0;°C · medium 145&#xa0;°F / 63&#xa0;°C · well done 160&#xa0;°F / 71&#xa0;°C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>160&#xa0;°F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>71&#xa0;°C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in the centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ground meat: cook it right through.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preheat to medium-high for 10–15&#xa0;minutes; brush the grate clean and oil it so the patties don&apos;t stick.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a thumb dimple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A shallow dent&#xa0;in the middle of each raw patty keeps it flat instead of puffing up into a ball.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t press them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squashing a burger with the spatula pushes its juices out into the fire and leaves it dry. Let it sizzle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave the patty until it releases from the grate, then turn it once, when the timer says FLIP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trust a thermometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour is not a reliable sign: a brown middle can still be underdone. Make sure the centre reads 160&#xa0;°F / 71&#xa0;°C.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>165&#xa0;°F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>74&#xa0;°C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at the thickest part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same for every kind of poultry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pound the thick end of a breast between two sheets of plastic wrap so the thin end doesn&apos;t dry out first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium heat, clean grate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preheat, brush the grate clean and oil it. Medium to medium-high heat cooks the meat through before the outside burns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bone-in takes longer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meat next to the bone cooks last: bone-in breasts need more time than boneless ones, finished over lower heat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip when it releases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chicken sticks until it has browned. Turn it once it lets go of the grate and the timer says FLIP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>165 °F, not clear juices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Juices running clear are no proof. Measure 165&#xa0;°F / 74&#xa0;°C at the thickest part, away from the bone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A little pink inside is fine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose thick chops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chops 1–1½&#xa0;in (2.5–4&#xa0;cm) thick stay juicier; thin ones dry out quickly over the fire.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brine them, if you like</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional: an hour or two&#xa0;in salted water (1/4 cup kosher salt per quart or litre) keeps them moist. Pat dry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preheat for 10–15&#xa0;minutes, brush the grate clean and oil it, then sear the chops over direct heat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A seared chop releases by itself. Turn it at each FLIP: each face goes down twice, for crosshatch marks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>145 °F, then rest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take the chops off at 145&#xa0;°F / 63&#xa0;°C at the thickest part, then let them rest 3&#xa0;minutes before cutting.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>titleScreen.json</name>
    <message>
        <source>Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Badges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
