<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CompleteCard</name>
    <message>
        <source>I just earned %1 points on my grill. Get the #EmberlordApp today! %2</source>
        <translation>Acabo de ganar %1 puntos en mi parrilla. ¡Descarga hoy la #EmberlordApp! %2</translation>
    </message>
</context>
<context>
    <name>ConsentDialog</name>
    <message>
        <source>Would you like your photo posted on the Emberlord wall of fame?</source>
        <translation>¿Quieres publicar tu foto en el muro de la fama de Emberlord?</translation>
    </message>
    <message>
        <source>Uploading photo. Hold tight this wont take long...</source>
        <translation>Subiendo la foto. Espera un poco, no tardará...</translation>
    </message>
    <message>
        <source>Your photo cannot be posted: no photo wall is set up here.</source>
        <translation>Tu foto no se puede publicar: aquí no hay ningún muro de fotos configurado.</translation>
    </message>
    <message>
        <source>Your photo could not be made ready for the wall. Try again?</source>
        <translation>No se pudo preparar tu foto para el muro. ¿Lo intentas otra vez?</translation>
    </message>
    <message>
        <source>Your photo was not posted: the wall could not be reached. Try again?</source>
        <translation>Tu foto no se publicó: no se pudo conectar con el muro. ¿Lo intentas otra vez?</translation>
    </message>
    <message>
        <source>Your photo was not posted: the wall did not answer. Try again?</source>
        <translation>Tu foto no se publicó: el muro no respondió. ¿Lo intentas otra vez?</translation>
    </message>
    <message>
        <source>Your photo was not posted: the wall answered with an error. Try again?</source>
        <translation>Tu foto no se publicó: el muro respondió con un error. ¿Lo intentas otra vez?</translation>
    </message>
</context>
<context>
    <name>CookKeeper</name>
    <message>
        <source>The cook is saved again</source>
        <translation>La parrillada vuelve a estar guardada</translation>
    </message>
    <message>
        <source>The cook could not be saved; it is kept on screen</source>
        <translation>No se pudo guardar la parrillada; sigue en pantalla</translation>
    </message>
    <message>
        <source>The cook could not be saved (%1); it is kept on screen</source>
        <translation>No se pudo guardar la parrillada (%1); sigue en pantalla</translation>
    </message>
</context>
<context>
    <name>DesktopCamera</name>
    <message>
        <source>Choose a photo of your meal</source>
        <translation>Elige una foto de tu comida</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Imágenes (%1)</translation>
    </message>
    <message>
        <source>Emberlord camera</source>
        <translation>Cámara de Emberlord</translation>
    </message>
    <message>
        <source>Waiting for the camera…</source>
        <translation>Esperando a la cámara…</translation>
    </message>
</context>
<context>
    <name>DesktopNotices</name>
    <message>
        <source>A cook is on the grill</source>
        <translation>Hay una parrillada en marcha</translation>
    </message>
    <message>
        <source>Position %1 · %2: done</source>
        <translation>Posición %1 · %2: ya está</translation>
    </message>
    <message>
        <source>Position %1 · %2: flip it</source>
        <translation>Posición %1 · %2: dale la vuelta</translation>
    </message>
</context>
<context>
    <name>DesktopShare</name>
    <message>
        <source>Could not save to %1 (%2) · picture copied instead</source>
        <translation>No se pudo guardar en %1 (%2) · en su lugar se copió la imagen</translation>
    </message>
    <message>
        <source>Saved to %1 · message copied</source>
        <translation>Guardado en %1 · mensaje copiado</translation>
    </message>
</context>
<context>
    <name>GrillBoard</name>
    <message>
        <source>Emberlord grill board</source>
        <translation>Parrilla de Emberlord</translation>
    </message>
    <message>
        <source>A grill timer with six grill positions</source>
        <translation>Un temporizador de parrilla con seis posiciones</translation>
    </message>
    <message>
        <source>Take the %1 off? It will not score.</source>
        <translation>¿Retirar %1? No sumará puntos.</translation>
    </message>
    <message>
        <source>Take off</source>
        <translation>Retirar</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Dejar</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>option, then the kind</comment>
        <translation>%2 %1</translation>
    </message>
    <message>
        <source>Quit? The cook will wait, but its alarms stay silent till you return.</source>
        <translation>¿Salir? La parrillada espera, pero sin alarmas hasta que vuelvas.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Keep cooking</source>
        <translation>Seguir asando</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Opción desconocida &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Opciones desconocidas: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Falta un valor después de &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Valor inesperado después de &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Emberlord, the grill timer.</source>
        <translation>Emberlord, el temporizador de parrilla.</translation>
    </message>
    <message>
        <source>Show these options.</source>
        <translation>Muestra estas opciones.</translation>
    </message>
    <message>
        <source>Where the records and usage events live.</source>
        <translation>Dónde se guardan los registros y los eventos de uso.</translation>
    </message>
    <message>
        <source>An INI file of settings.</source>
        <translation>Un archivo INI de configuración.</translation>
    </message>
    <message>
        <source>Run the clock N times faster (N from 0.01 to 10000).</source>
        <translation>Hace correr el reloj N veces más rápido (N de 0.01 a 10000).</translation>
    </message>
    <message>
        <source>On SIGUSR1, write the scene as JSON to FILE.</source>
        <translation>Con SIGUSR1, escribe la escena en JSON en FILE.</translation>
    </message>
    <message>
        <source>The camera delivers this picture.</source>
        <translation>La cámara entrega esta imagen.</translation>
    </message>
    <message>
        <source>Show the texts in this language (en, de, es), whatever the system&apos;s.</source>
        <translation>Muestra los textos en este idioma (en, de, es), sea cual sea el del sistema.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Uso: %1 [opciones]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>--time-scale needs a number from %1 to %2, not &quot;%3&quot;</source>
        <translation>--time-scale necesita un número de %1 a %2, no &quot;%3&quot;</translation>
    </message>
    <message>
        <source>--data-dir needs a folder name</source>
        <translation>--data-dir necesita el nombre de una carpeta</translation>
    </message>
    <message>
        <source>no display to open a window on (%1); start it from a desktop session</source>
        <translation>no hay pantalla en la que abrir una ventana (%1); inícialo desde una sesión de escritorio</translation>
    </message>
</context>
<context>
    <name>PhotoShares</name>
    <message>
        <source>Emberlord Points</source>
        <translation>Puntos Emberlord</translation>
    </message>
    <message>
        <source>Get #EmberlordApp to start sharing and competing from your grill. %1</source>
        <translation>Descarga #EmberlordApp y empieza a compartir y competir desde tu parrilla. %1</translation>
    </message>
</context>
<context>
    <name>ScoresScreen</name>
    <message>
        <source>ddd d MMM yyyy, HH:mm</source>
        <comment>date format</comment>
        <translation>ddd d MMM yyyy, HH:mm</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>date format</comment>
        <translation>d MMM yyyy</translation>
    </message>
</context>
<context>
    <name>Scoring</name>
    <message>
        <source>Your points and grill counts are saved again</source>
        <translation>Tus puntos y tus recuentos vuelven a estar guardados</translation>
    </message>
    <message>
        <source>Your points are saved again</source>
        <translation>Tus puntos vuelven a estar guardados</translation>
    </message>
    <message>
        <source>Your grill counts are saved again</source>
        <translation>Tus recuentos vuelven a estar guardados</translation>
    </message>
    <message>
        <source>Your points and grill counts could not be saved; the app will try again</source>
        <translation>No se pudieron guardar tus puntos ni tus recuentos; la app lo volverá a intentar</translation>
    </message>
    <message>
        <source>Your points could not be saved; the app will try again</source>
        <translation>No se pudieron guardar tus puntos; la app lo volverá a intentar</translation>
    </message>
    <message>
        <source>Your grill counts could not be saved; the app will try again</source>
        <translation>No se pudieron guardar tus recuentos; la app lo volverá a intentar</translation>
    </message>
    <message>
        <source>Your points and grill counts could not be saved (%1); the app will try again</source>
        <translation>No se pudieron guardar tus puntos ni tus recuentos (%1); la app lo volverá a intentar</translation>
    </message>
    <message>
        <source>Your points could not be saved (%1); the app will try again</source>
        <translation>No se pudieron guardar tus puntos (%1); la app lo volverá a intentar</translation>
    </message>
    <message>
        <source>Your grill counts could not be saved (%1); the app will try again</source>
        <translation>No se pudieron guardar tus recuentos (%1); la app lo volverá a intentar</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>Add meat, position %1</source>
        <translation>Añadir carne, posición %1</translation>
    </message>
    <message>
        <source>+10 seconds, position %1</source>
        <translation>+10 segundos, posición %1</translation>
    </message>
    <message>
        <source>Take off, position %1</source>
        <translation>Retirar, posición %1</translation>
    </message>
    <message>
        <source>Heat gauge, position %1</source>
        <translation>Indicador de fuego, posición %1</translation>
    </message>
    <message>
        <source>Start grilling</source>
        <translation>Empezar a asar</translation>
    </message>
    <message>
        <source>Visit our website</source>
        <translation>Visita nuestra web</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Kitchen view</source>
        <translation>Vista de cocina</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Share score</source>
        <translation>Compartir puntuación</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Posición %1</translation>
    </message>
    <message>
        <source>Position %1: %2</source>
        <translation>Posición %1: %2</translation>
    </message>
    <message>
        <source>Position %1, %2</source>
        <translation>Posición %1, %2</translation>
    </message>
    <message>
        <source>%1, position %2</source>
        <translation>%1, posición %2</translation>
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
        <translation>¿Ves un anuncio corto por 100 puntos extra?</translation>
    </message>
    <message>
        <source>Yes!</source>
        <translation>¡Sí!</translation>
    </message>
    <message>
        <source>No thanks</source>
        <translation>No, gracias</translation>
    </message>
</context>
<context>
    <name>art</name>
    <message>
        <source>ACHIEVEMENTS</source>
        <translation>LOGROS</translation>
    </message>
    <message>
        <source>LIFETIME GRILLED</source>
        <translation>TODO LO ASADO</translation>
    </message>
    <message>
        <source>COUNT</source>
        <translation>NÚMERO</translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation>T-Bone</translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation>Lomo bajo</translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation>Lomo alto</translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation>Solomillo</translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation>Cadera</translation>
    </message>
    <message>
        <source>6 oz Burger</source>
        <translation>Burger 6 oz</translation>
    </message>
    <message>
        <source>8 oz Burger</source>
        <translation>Burger 8 oz</translation>
    </message>
    <message>
        <source>Boneless Chicken</source>
        <translation>Pollo sin hueso</translation>
    </message>
    <message>
        <source>Bone-In Chicken</source>
        <translation>Pollo con hueso</translation>
    </message>
    <message>
        <source>Boneless Pork Chop</source>
        <translation>Chuleta sin hueso</translation>
    </message>
    <message>
        <source>Bone-In Pork Chop</source>
        <translation>Chuleta con hueso</translation>
    </message>
    <message>
        <source>Total grilled</source>
        <translation>Total asado</translation>
    </message>
    <message>
        <source>Cows</source>
        <translation>Vacas</translation>
    </message>
    <message>
        <source>Pigs</source>
        <translation>Cerdos</translation>
    </message>
    <message>
        <source>Chickens</source>
        <translation>Pollos</translation>
    </message>
    <message>
        <source>BADGES</source>
        <translation>INSIGNIAS</translation>
    </message>
    <message>
        <source>First Grill</source>
        <translation>Primer asado</translation>
    </message>
    <message>
        <source>Whole Hog</source>
        <translation>Cerdo entero</translation>
    </message>
    <message>
        <source>Cattle Baron</source>
        <translation>Rey del ganado</translation>
    </message>
    <message>
        <source>Grill Master</source>
        <translation>Parrillero</translation>
    </message>
    <message>
        <source>10 Pieces</source>
        <translation>10 piezas</translation>
    </message>
    <message>
        <source>20 Pieces</source>
        <translation>20 piezas</translation>
    </message>
    <message>
        <source>50 Pieces</source>
        <translation>50 piezas</translation>
    </message>
    <message>
        <source>Burger Boss</source>
        <translation>Jefe burger</translation>
    </message>
    <message>
        <source>Chop Shop</source>
        <translation>Chuletero</translation>
    </message>
    <message>
        <source>Steak Sampler</source>
        <translation>Catador</translation>
    </message>
    <message>
        <source>Triple Threat</source>
        <translation>Triple amenaza</translation>
    </message>
    <message>
        <source>Chicken Champ</source>
        <translation>As del pollo</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>ALTO</translation>
    </message>
    <message>
        <source>MED-HIGH</source>
        <translation>MEDIO</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>BAJO</translation>
    </message>
    <message>
        <source>ADD MEAT</source>
        <translation>AÑADIR</translation>
    </message>
    <message>
        <source>GRILLING COMPLETE!</source>
        <translation>¡PARRILLADA LISTA!</translation>
    </message>
    <message>
        <source>POINTS EARNED</source>
        <translation>TUS PUNTOS</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>LISTO</translation>
    </message>
    <message>
        <source>SHARE SCORE</source>
        <translation>COMPARTIR</translation>
    </message>
    <message>
        <source>I just earned</source>
        <translation>Acabo de ganar</translation>
    </message>
    <message>
        <source>POINTS</source>
        <translation>PUNTOS</translation>
    </message>
    <message>
        <source>Every screen and control, from ADD MEAT to DONE</source>
        <translation>Cada pantalla y botón, de AÑADIR a LISTO</translation>
    </message>
    <message>
        <source>Fresh off my grill</source>
        <translation>Recién asado</translation>
    </message>
    <message>
        <source>START GRILLING</source>
        <translation>¡A LA PARRILLA!</translation>
    </message>
    <message>
        <source>Visit our website</source>
        <translation>Visita nuestra web</translation>
    </message>
</context>
<context>
    <name>badges</name>
    <message>
        <source>Grill your first steak, pork chop or chicken</source>
        <translation>Asa tu primer bistec, chuleta de cerdo o pollo</translation>
    </message>
    <message>
        <source>Grill %1 pieces</source>
        <translation>Asa %1 piezas</translation>
    </message>
    <message>
        <source>Grill %1 burgers</source>
        <translation>Asa %1 hamburguesas</translation>
    </message>
    <message>
        <source>Grill %1 pork chops</source>
        <translation>Asa %1 chuletas de cerdo</translation>
    </message>
    <message>
        <source>Grill every steak cut once</source>
        <translation>Asa una vez cada corte de bistec</translation>
    </message>
    <message>
        <source>Grill a steak, a pork chop and a chicken</source>
        <translation>Asa un bistec, una chuleta de cerdo y un pollo</translation>
    </message>
    <message>
        <source>Grill %1 chicken breasts</source>
        <translation>Asa %1 pechugas de pollo</translation>
    </message>
    <message>
        <source>Grill %1 steaks</source>
        <translation>Asa %1 bistecs</translation>
    </message>
    <message>
        <source>Grill %1 chicken breasts, %2 pork chops and %3 steaks</source>
        <translation>Asa %1 pechugas de pollo, %2 chuletas de cerdo y %3 bistecs</translation>
    </message>
    <message>
        <source>%1: earned!</source>
        <translation>%1: ¡conseguida!</translation>
    </message>
</context>
<context>
    <name>banner</name>
    <message>
        <source>START</source>
        <translation>ASAR</translation>
    </message>
    <message>
        <source>FLIP</source>
        <translation>GIRAR</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>LISTO</translation>
    </message>
</context>
<context>
    <name>board.json</name>
    <message>
        <source>One moment...</source>
        <translation>Un momento...</translation>
    </message>
</context>
<context>
    <name>catalogue</name>
    <message>
        <source>Steak</source>
        <translation>Bistec</translation>
    </message>
    <message>
        <source>Burger</source>
        <translation>Hamburguesa</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Pollo</translation>
    </message>
    <message>
        <source>Pork Chop</source>
        <translation>Chuleta</translation>
    </message>
    <message>
        <source>Blue Rare</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Rare</source>
        <translation>Poco hecho</translation>
    </message>
    <message>
        <source>Medium Rare</source>
        <translation>Jugoso</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Al punto</translation>
    </message>
    <message>
        <source>Medium Well</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Muy hecho</translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation>T-Bone</translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation>Lomo bajo</translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation>Lomo alto</translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation>Solomillo</translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation>Cadera</translation>
    </message>
    <message>
        <source>6 oz</source>
        <translation>6 oz</translation>
    </message>
    <message>
        <source>8 oz</source>
        <translation>8 oz</translation>
    </message>
    <message>
        <source>Boneless</source>
        <translation>Sin hueso</translation>
    </message>
    <message>
        <source>Bone-In</source>
        <translation>Con hueso</translation>
    </message>
</context>
<context>
    <name>catalogue (in a sentence)</name>
    <message>
        <source>T-bone</source>
        <translation>el T-bone</translation>
    </message>
    <message>
        <source>striploin</source>
        <translation>el lomo bajo</translation>
    </message>
    <message>
        <source>ribeye</source>
        <translation>el lomo alto</translation>
    </message>
    <message>
        <source>tenderloin</source>
        <translation>el solomillo</translation>
    </message>
    <message>
        <source>top sirloin</source>
        <translation>la cadera</translation>
    </message>
    <message>
        <source>burger</source>
        <translation>la hamburguesa</translation>
    </message>
    <message>
        <source>chicken</source>
        <translation>el pollo</translation>
    </message>
    <message>
        <source>pork chop</source>
        <translation>la chuleta de cerdo</translation>
    </message>
</context>
<context>
    <name>chooseBurgerSize.json</name>
    <message>
        <source>How big is the burger?</source>
        <translation>¿De qué tamaño es la hamburguesa?</translation>
    </message>
    <message>
        <source>6 oz</source>
        <translation>6 oz</translation>
    </message>
    <message>
        <source>8 oz</source>
        <translation>8 oz</translation>
    </message>
</context>
<context>
    <name>chooseChickenOption.json</name>
    <message>
        <source>Chicken breast</source>
        <translation>Pechuga de pollo</translation>
    </message>
    <message>
        <source>Boneless</source>
        <translation>Sin hueso</translation>
    </message>
    <message>
        <source>Bone-In</source>
        <translation>Con hueso</translation>
    </message>
</context>
<context>
    <name>chooseMeatMenu.json</name>
    <message>
        <source>What&apos;s going on the grill?</source>
        <translation>¿Qué va a la parrilla?</translation>
    </message>
    <message>
        <source>Steak</source>
        <translation>Bistec</translation>
    </message>
    <message>
        <source>Burger</source>
        <translation>Hamburguesa</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Pollo</translation>
    </message>
    <message>
        <source>Pork Chop</source>
        <translation>Chuleta</translation>
    </message>
</context>
<context>
    <name>choosePorkChopOption.json</name>
    <message>
        <source>Pork chop</source>
        <translation>Chuleta de cerdo</translation>
    </message>
    <message>
        <source>Boneless</source>
        <translation>Sin hueso</translation>
    </message>
    <message>
        <source>Bone-In</source>
        <translation>Con hueso</translation>
    </message>
</context>
<context>
    <name>chooseSteakDoneness.json</name>
    <message>
        <source>How do you like it?</source>
        <translation>¿Cómo te gusta?</translation>
    </message>
    <message>
        <source>Blue Rare</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Rare</source>
        <translation>Poco hecho</translation>
    </message>
    <message>
        <source>Medium Rare</source>
        <translation>Jugoso</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Al punto</translation>
    </message>
    <message>
        <source>Medium Well</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Muy hecho</translation>
    </message>
</context>
<context>
    <name>chooseSteakType.json</name>
    <message>
        <source>Which cut?</source>
        <translation>¿Qué corte?</translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation>T-Bone</translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation>Lomo bajo</translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation>Lomo alto</translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation>Solomillo</translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation>Cadera</translation>
    </message>
</context>
<context>
    <name>completeCard.json</name>
    <message>
        <source>Scores</source>
        <translation>Marcadores</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Badges</source>
        <translation>Insignias</translation>
    </message>
</context>
<context>
    <name>grill</name>
    <message>
        <source>done</source>
        <translation>listo</translation>
    </message>
    <message>
        <source>side %1 of %2</source>
        <translation>lado %1 de %2</translation>
    </message>
</context>
<context>
    <name>help.json</name>
    <message>
        <source>The title screen</source>
        <translation>La pantalla de inicio</translation>
    </message>
    <message>
        <source>START GRILLING uncovers the grill board. The house button at its top left brings this screen back at any time; the cook goes on beneath it, alarms included.</source>
        <translation>¡A LA PARRILLA! descubre la parrilla. La casa de arriba a la izquierda trae de vuelta esta pantalla cuando quieras; la parrillada sigue debajo, con sus alarmas.</translation>
    </message>
    <message>
        <source>Scores: the leaderboards; on a computer, which has none, your total, best cook and last 50 cooks.</source>
        <translation>Marcadores: las clasificaciones; en una computadora, tu total, tu mejor parrillada y las 50 últimas.</translation>
    </message>
    <message>
        <source>Badges: your lifetime counts and badges (section 9).</source>
        <translation>Insignias: tus recuentos de siempre y tus insignias (sección 9).</translation>
    </message>
    <message>
        <source>Photo: opens the camera (section 8).</source>
        <translation>Foto: abre la cámara (sección 8).</translation>
    </message>
    <message>
        <source>Tips: grilling tips for each meat (section 10).</source>
        <translation>Consejos: trucos de parrilla para cada carne (sección 10).</translation>
    </message>
    <message>
        <source>Help: this page.</source>
        <translation>Ayuda: esta página.</translation>
    </message>
    <message>
        <source>Emberlord on the web.</source>
        <translation>Emberlord en la web.</translation>
    </message>
    <message>
        <source>Put meat on the grill</source>
        <translation>Pon carne en la parrilla</translation>
    </message>
    <message>
        <source>The grill has six positions. Tap ADD MEAT on any free one, then choose the meat: Steak, Burger, Chicken or Pork Chop.</source>
        <translation>La parrilla tiene seis posiciones. Toca AÑADIR en una libre y elige la carne: Bistec, Hamburguesa, Pollo o Chuleta de cerdo.</translation>
    </message>
    <message>
        <source>Steak: the cut (T-Bone, Striploin, Ribeye, Tenderloin or Top Sirloin), then the doneness (Blue Rare, Rare, Medium Rare, Medium, Medium Well or Well Done).</source>
        <translation>Bistec: el corte (T-Bone, Lomo bajo, Lomo alto, Solomillo o Cadera) y luego el punto (Azul, Poco hecho, Jugoso, Al punto, Hecho o Muy hecho).</translation>
    </message>
    <message>
        <source>Burger: the size, 6 oz or 8 oz.</source>
        <translation>Hamburguesa: el tamaño, 6 oz u 8 oz.</translation>
    </message>
    <message>
        <source>Chicken or Pork Chop: Bone-In or Boneless.</source>
        <translation>Pollo o Chuleta de cerdo: Con hueso o Sin hueso.</translation>
    </message>
    <message>
        <source>Each menu has a back button, and its bottom line says which grill position it fills.</source>
        <translation>Cada menú tiene un botón para volver, y su última línea dice qué posición de la parrilla ocupa.</translation>
    </message>
    <message>
        <source>For grill position 1</source>
        <translation>Para la posición 1</translation>
    </message>
    <message>
        <source>Cook a side</source>
        <translation>Asa un lado</translation>
    </message>
    <message>
        <source>The piece lands on its position under a START banner, with its heat gauge beside it; the caption under the gauge says what the piece is and which side cooks.</source>
        <translation>La pieza aparece en su posición bajo un cartel ASAR, con su indicador de fuego al lado; el rótulo bajo el indicador dice qué pieza es y qué lado se asa.</translation>
    </message>
    <message>
        <source>Tap the piece, or its START banner, to put it on the heat: the banner turns grey and counts the side down in minutes:seconds. While a side counts down, taps on the piece do nothing.</source>
        <translation>Toca la pieza, o su cartel ASAR, para ponerla al fuego: el cartel se vuelve gris y cuenta atrás el lado en minutos:segundos. Mientras tanto, tocar la pieza no hace nada.</translation>
    </message>
    <message>
        <source>adds ten seconds to the side counting down.</source>
        <translation>añade diez segundos al lado en curso.</translation>
    </message>
    <message>
        <source>takes the piece off, without points (asks first while it counts).</source>
        <translation>retira la pieza, sin puntos (si está en marcha, pregunta antes).</translation>
    </message>
    <message>
        <source>The gauge shows the heat each side wants: High, Medium-high or Low. Tap a gauge to enlarge it; tap it again, or start the next side, to shrink it.</source>
        <translation>El indicador muestra el fuego que pide cada lado: alto, medio-alto o bajo. Tócalo para ampliarlo; tócalo otra vez, o empieza el lado siguiente, para reducirlo.</translation>
    </message>
    <message>
        <source>T-Bone · Rare
side 1 of 4</source>
        <translation>T-Bone · Poco hecho
lado 1 de 4</translation>
    </message>
    <message>
        <source>FLIP!</source>
        <translation>¡A GIRAR!</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ASAR</translation>
    </message>
    <message>
        <source>Tap to start</source>
        <translation>Toca para asar</translation>
    </message>
    <message>
        <source>Side cooking</source>
        <translation>Lado en curso</translation>
    </message>
    <message>
        <source>FLIP</source>
        <translation>GIRAR</translation>
    </message>
    <message>
        <source>Turn it, tap it</source>
        <translation>Gira y toca</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>LISTO</translation>
    </message>
    <message>
        <source>Cooked</source>
        <translation>Ya está</translation>
    </message>
    <message>
        <source>When a side reaches zero the banner turns red and says FLIP, and an alarm rings until a piece is tapped.</source>
        <translation>Cuando un lado llega a cero, el cartel se pone rojo y dice GIRAR, y suena una alarma hasta que tocas una pieza.</translation>
    </message>
    <message>
        <source>Turn the meat over and tap the piece to start the next side; that also stops the alarm.</source>
        <translation>Dale la vuelta a la carne y toca la pieza para empezar el lado siguiente; así también paras la alarma.</translation>
    </message>
    <message>
        <source>Steaks and pork chops have four sides (two turns for each face, for the grill marks); burgers and chicken two.</source>
        <translation>Bistecs y chuletas: cuatro lados (dos por cara, para las marcas de la parrilla); hamburguesas y pollo, dos.</translation>
    </message>
    <message>
        <source>DONE, and points</source>
        <translation>LISTO, y puntos</translation>
    </message>
    <message>
        <source>After the last side the banner turns green and says DONE, a chime plays, and the piece scores at once. The total at the top right is stored immediately. A DONE piece stays on its position until the cook is over.</source>
        <translation>Tras el último lado, el cartel se pone verde y dice LISTO, suena un aviso y la pieza puntúa al momento. El total, arriba a la derecha, se guarda enseguida. Una pieza LISTO sigue en su sitio hasta el final.</translation>
    </message>
    <message>
        <source>T-Bone</source>
        <translation>T-Bone</translation>
    </message>
    <message>
        <source>Tenderloin</source>
        <translation>Solomillo</translation>
    </message>
    <message>
        <source>Striploin</source>
        <translation>Lomo bajo</translation>
    </message>
    <message>
        <source>Ribeye</source>
        <translation>Lomo alto</translation>
    </message>
    <message>
        <source>Top Sirloin</source>
        <translation>Cadera</translation>
    </message>
    <message>
        <source>Burger</source>
        <translation>Burger</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Pollo</translation>
    </message>
    <message>
        <source>Pork Chop</source>
        <translation>Chuleta</translation>
    </message>
    <message>
        <source>The completion card</source>
        <translation>La tarjeta final</translation>
    </message>
    <message>
        <source>When nothing is cooking any more, the completion card shows the cook&apos;s points. Its buttons:</source>
        <translation>Cuando ya no se asa nada, la tarjeta final muestra los puntos de la parrillada. Sus botones:</translation>
    </message>
    <message>
        <source>Scores: the leaderboards, or your own scores.</source>
        <translation>Marcadores: las clasificaciones o tus puntos.</translation>
    </message>
    <message>
        <source>Badges: your badges (section 9).</source>
        <translation>Insignias: tus insignias (sección 9).</translation>
    </message>
    <message>
        <source>Share score saves a 600 x 600 picture of the score with a message in the Pictures/Emberlord folder, and copies the message to the clipboard.</source>
        <translation>COMPARTIR guarda una imagen de 600 x 600 con un mensaje en la carpeta Imágenes/Emberlord y copia el mensaje al portapapeles.</translation>
    </message>
    <message>
        <source>Done clears the grill for the next cook.</source>
        <translation>LISTO despeja la parrilla para la próxima parrillada.</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Marcadores</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Badges</source>
        <translation>Insignias</translation>
    </message>
    <message>
        <source>Bonus points</source>
        <translation>Puntos extra</translation>
    </message>
    <message>
        <source>Watch a short ad for 100 bonus points?</source>
        <translation>¿Ves un anuncio corto por 100 puntos extra?</translation>
    </message>
    <message>
        <source>Yes!</source>
        <translation>¡Sí!</translation>
    </message>
    <message>
        <source>No thanks</source>
        <translation>No, gracias</translation>
    </message>
    <message>
        <source>Once per cook, when the first side starts, a banner at the top offers 100 bonus points for watching a short advertisement. The points come when the advertisement is closed. A desktop computer shows no advertisements: there Yes only sends the banner away.</source>
        <translation>Una vez por parrillada, al empezar el primer lado, un cartel arriba ofrece 100 puntos extra por ver un anuncio corto. Los puntos llegan al cerrar el anuncio. Una computadora de escritorio no muestra anuncios: allí ¡Sí! solo retira el cartel.</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Photo, on the title screen or the completion card, opens the camera. On a computer that is a webcam if one is connected; otherwise a file chooser, for a picture already taken. You can also drop a picture file on the window.</source>
        <translation>Foto, en la pantalla de inicio o en la tarjeta final, abre la cámara. En una computadora es la webcam, si hay una; si no, un selector de archivos para una foto ya hecha. También puedes soltar una imagen en la ventana.</translation>
    </message>
    <message>
        <source>Drag the photo to move it.</source>
        <translation>Arrastra la foto para moverla.</translation>
    </message>
    <message>
        <source>Scroll to zoom (pinch with two fingers on a touch screen).</source>
        <translation>Usa la rueda para ampliar (pellizca con dos dedos en una pantalla táctil).</translation>
    </message>
    <message>
        <source>Shift + scroll, or two fingers, turns it.</source>
        <translation>Mayús + rueda, o dos dedos, la giran.</translation>
    </message>
    <message>
        <source>Crop cuts the square. Then the app asks whether the photo may go on the Emberlord wall of fame: Yes posts it and earns 250 points; No skips it.</source>
        <translation>Recortar corta el cuadrado. Luego la app pregunta si la foto puede ir al muro de la fama de Emberlord: Sí la publica y gana 250 puntos; No la omite.</translation>
    </message>
    <message>
        <source>Share saves a 600 x 600 card with the photo; Done or the back arrow leaves.</source>
        <translation>Compartir guarda una tarjeta de 600 x 600 con la foto; Listo o la flecha atrás salen.</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Recortar</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>The Badges screen keeps lifetime counts of every cut, and of whole animals: 100 steaks make a cow, and so do 300 6-oz or 250 8-oz burgers; 5 chicken breasts make a chicken; 70 pork chops a pig.</source>
        <translation>La pantalla Insignias lleva la cuenta de cada corte y de animales enteros: 100 bistecs hacen una vaca, igual que 300 hamburguesas de 6 oz o 250 de 8 oz; 5 pechugas, un pollo; 70 chuletas, un cerdo.</translation>
    </message>
    <message>
        <source>Cow</source>
        <translation>Vaca</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Cerdo</translation>
    </message>
    <message>
        <source>Twelve badges, lit once earned:</source>
        <translation>Doce insignias, que se encienden al conseguirlas:</translation>
    </message>
    <message>
        <source>1: A first steak, pork chop or chicken</source>
        <translation>1: Un primer bistec, chuleta de cerdo o pollo</translation>
    </message>
    <message>
        <source>2: 10 pieces</source>
        <translation>2: 10 piezas</translation>
    </message>
    <message>
        <source>3: 20 pieces</source>
        <translation>3: 20 piezas</translation>
    </message>
    <message>
        <source>4: 50 pieces</source>
        <translation>4: 50 piezas</translation>
    </message>
    <message>
        <source>5: 10 burgers</source>
        <translation>5: 10 hamburguesas</translation>
    </message>
    <message>
        <source>6: 20 pork chops</source>
        <translation>6: 20 chuletas de cerdo</translation>
    </message>
    <message>
        <source>7: Every steak cut once</source>
        <translation>7: Cada corte de bistec una vez</translation>
    </message>
    <message>
        <source>8: A steak, a pork chop and a chicken</source>
        <translation>8: Un bistec, una chuleta de cerdo y un pollo</translation>
    </message>
    <message>
        <source>9: 50 chicken</source>
        <translation>9: 50 pechugas de pollo</translation>
    </message>
    <message>
        <source>10: 70 pork chops</source>
        <translation>10: 70 chuletas de cerdo</translation>
    </message>
    <message>
        <source>11: 100 steaks</source>
        <translation>11: 100 bistecs</translation>
    </message>
    <message>
        <source>12: 5 chicken, 70 pork chops and 100 steaks</source>
        <translation>12: 5 pechugas, 70 chuletas de cerdo y 100 bistecs</translation>
    </message>
    <message>
        <source>Grilling tips</source>
        <translation>Consejos</translation>
    </message>
    <message>
        <source>The Tips screen has grilling tips for each meat; its tabs choose the meat.</source>
        <translation>La pantalla Consejos tiene trucos de parrilla para cada carne; sus pestañas eligen la carne.</translation>
    </message>
    <message>
        <source>Steak</source>
        <translation>Bistec</translation>
    </message>
    <message>
        <source>Burgers</source>
        <translation>Hamburguesas</translation>
    </message>
    <message>
        <source>Pork Chops</source>
        <translation>Chuletas</translation>
    </message>
    <message>
        <source>Taps and touches</source>
        <translation>Toques y gestos</translation>
    </message>
    <message>
        <source>A touch counts as a tap only when the finger comes up within 25 units of where it went down (the screen is 1136 units wide). Sliding off a button cancels it.</source>
        <translation>Un toque solo cuenta si el dedo se levanta a menos de 25 unidades de donde se apoyó (la pantalla mide 1136). Salir deslizando de un botón lo anula.</translation>
    </message>
    <message>
        <source>How to use Emberlord</source>
        <translation>Cómo usar Emberlord</translation>
    </message>
</context>
<context>
    <name>kitchenView.json</name>
    <message>
        <source>Kitchen view</source>
        <translation>Vista de cocina</translation>
    </message>
</context>
<context>
    <name>menus</name>
    <message>
        <source>For grill position %1</source>
        <translation>Para la posición %1</translation>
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
        <translation>Arrastra para mover</translation>
    </message>
    <message>
        <source>Pinch or scroll to zoom</source>
        <translation>Zoom: pellizca o rueda</translation>
    </message>
    <message>
        <source>Turn, or Shift + scroll</source>
        <translation>Gira, o Mayús + rueda</translation>
    </message>
    <message>
        <source>Take photo</source>
        <translation>Tomar foto</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Recortar</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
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
        <translation>Listo</translation>
    </message>
    <message>
        <source>Would you like your photo posted on the Emberlord wall of fame?</source>
        <translation>¿Quieres publicar tu foto en el muro de la fama de Emberlord?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>scores.json</name>
    <message>
        <source>No cooks yet: your first finished cook shows here.</source>
        <translation>Aún no hay parrilladas: la primera que termines aparecerá aquí.</translation>
    </message>
    <message>
        <source>points</source>
        <translation>puntos</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Marcadores</translation>
    </message>
    <message>
        <source>LIFETIME POINTS</source>
        <translation>PUNTOS TOTALES</translation>
    </message>
    <message>
        <source>BEST COOK</source>
        <translation>MEJOR PARRILLADA</translation>
    </message>
</context>
<context>
    <name>tips.json</name>
    <message>
        <source>Grilling tips</source>
        <translation>Consejos de parrilla</translation>
    </message>
    <message>
        <source>Steak</source>
        <translation>Bistec</translation>
    </message>
    <message>
        <source>Burgers</source>
        <translation>Hamburguesas</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Pollo</translation>
    </message>
    <message>
        <source>Pork Chops</source>
        <translation>Chuletas</translation>
    </message>
    <message>
        <source>DONE WHEN</source>
        <translation>LISTO A</translation>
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
        <translation>+ 3 min de reposo</translation>
    </message>
    <message>
        <source>The safe minimum; rarer is your choice.</source>
        <translation>El mínimo seguro; menos hecho, a tu gusto.</translation>
    </message>
    <message>
        <source>Warm, dry and salted</source>
        <translation>Templado, seco y salado</translation>
    </message>
    <message>
        <source>Take the steak out of the fridge 20–30&#xa0;minutes ahead, pat it dry with paper towel and salt both sides.</source>
        <translation>Saca el bistec del refrigerador 20–30&#xa0;minutos antes, sécalo con papel de cocina y sálalo por ambos lados.</translation>
    </message>
    <message>
        <source>Hot, clean, oiled grate</source>
        <translation>Parrilla caliente, limpia y aceitada</translation>
    </message>
    <message>
        <source>Preheat the grill on high for 10–15&#xa0;minutes, brush the grate clean, then wipe it with an oiled paper towel.</source>
        <translation>Precalienta la parrilla a fuego alto 10–15&#xa0;minutos, cepilla la rejilla y pásale papel de cocina con aceite.</translation>
    </message>
    <message>
        <source>Thin or thick</source>
        <translation>Fino o grueso</translation>
    </message>
    <message>
        <source>Thin cuts (under 1&#xa0;in / 2.5&#xa0;cm) cook&#xa0;in&#xa0;minutes over high direct heat; sear thick ones hot, then finish them over lower heat.</source>
        <translation>Cortes finos (menos de 1&#xa0;pulg. / 2.5&#xa0;cm): pocos&#xa0;minutos a fuego alto. Gruesos: séllalos y acábalos a fuego suave.</translation>
    </message>
    <message>
        <source>Flip when it lets go</source>
        <translation>Gira cuando se suelte</translation>
    </message>
    <message>
        <source>A good sear releases from the grate by itself, so don&apos;t tug. Turn the steak each time the timer says FLIP.</source>
        <translation>Un buen sellado se despega solo de la rejilla: no tires. Gira el bistec cada vez que el temporizador diga GIRAR.</translation>
    </message>
    <message>
        <source>Check with a thermometer</source>
        <translation>Comprueba con un termómetro</translation>
    </message>
    <message>
        <source>At the thickest part: rare 125&#xa0;°F / 52&#xa0;°C · medium rare 135&#xa0;°F / 57&#xa0;°C · medium 145&#xa0;°F / 63&#xa0;°C · well done 160&#xa0;°F / 71&#xa0;°C</source>
        <translation>En lo más grueso: poco hecho 125&#xa0;°F / 52&#xa0;°C · jugoso 135&#xa0;°F / 57&#xa0;°C · al punto 145&#xa0;°F / 63&#xa0;°C · muy hecho 160&#xa0;°F / 71&#xa0;°C</translation>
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
        <translation>en el centro</translation>
    </message>
    <message>
        <source>Ground meat: cook it right through.</source>
        <translation>Carne picada: bien hecha por dentro.</translation>
    </message>
    <message>
        <source>Preheat to medium-high for 10–15&#xa0;minutes; brush the grate clean and oil it so the patties don&apos;t stick.</source>
        <translation>Precalienta a fuego medio-alto 10–15&#xa0;minutos; cepilla la rejilla y acéitala para que no se peguen.</translation>
    </message>
    <message>
        <source>Press a thumb dimple</source>
        <translation>Un hueco con el pulgar</translation>
    </message>
    <message>
        <source>A shallow dent&#xa0;in the middle of each raw patty keeps it flat instead of puffing up into a ball.</source>
        <translation>Un hueco poco profundo en&#xa0;el centro de cada hamburguesa cruda la mantiene plana en vez de inflarse como una bola.</translation>
    </message>
    <message>
        <source>Don&apos;t press them</source>
        <translation>No las aplastes</translation>
    </message>
    <message>
        <source>Squashing a burger with the spatula pushes its juices out into the fire and leaves it dry. Let it sizzle.</source>
        <translation>Aplastar la hamburguesa con la espátula echa sus jugos al fuego y la deja seca. Deja que chisporrotee.</translation>
    </message>
    <message>
        <source>Flip once</source>
        <translation>Gira una sola vez</translation>
    </message>
    <message>
        <source>Leave the patty until it releases from the grate, then turn it once, when the timer says FLIP.</source>
        <translation>Déjala hasta que se despegue de la rejilla y gírala una sola vez, cuando el temporizador diga GIRAR.</translation>
    </message>
    <message>
        <source>Trust a thermometer</source>
        <translation>Confía en el termómetro</translation>
    </message>
    <message>
        <source>Colour is not a reliable sign: a brown middle can still be underdone. Make sure the centre reads 160&#xa0;°F / 71&#xa0;°C.</source>
        <translation>El color no es fiable: un centro marrón aún puede estar crudo. Asegúrate de que el centro marque 160&#xa0;°F / 71&#xa0;°C.</translation>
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
        <translation>en lo más grueso</translation>
    </message>
    <message>
        <source>The same for every kind of poultry.</source>
        <translation>Igual para cualquier ave.</translation>
    </message>
    <message>
        <source>Even thickness</source>
        <translation>Grosor uniforme</translation>
    </message>
    <message>
        <source>Pound the thick end of a breast between two sheets of plastic wrap so the thin end doesn&apos;t dry out first.</source>
        <translation>Aplana la parte gruesa de la pechuga entre dos láminas de plástico para que la fina no se seque antes.</translation>
    </message>
    <message>
        <source>Medium heat, clean grate</source>
        <translation>Fuego medio, rejilla limpia</translation>
    </message>
    <message>
        <source>Preheat, brush the grate clean and oil it. Medium to medium-high heat cooks the meat through before the outside burns.</source>
        <translation>Precalienta, cepilla la rejilla y acéitala. A fuego medio o medio-alto, la carne se hace por dentro antes de quemarse por fuera.</translation>
    </message>
    <message>
        <source>Bone-in takes longer</source>
        <translation>Con hueso tarda más</translation>
    </message>
    <message>
        <source>Meat next to the bone cooks last: bone-in breasts need more time than boneless ones, finished over lower heat.</source>
        <translation>La carne junto al hueso es la última en hacerse: las pechugas con hueso tardan más y se terminan a fuego más bajo.</translation>
    </message>
    <message>
        <source>Flip when it releases</source>
        <translation>Gira cuando se despegue</translation>
    </message>
    <message>
        <source>Chicken sticks until it has browned. Turn it once it lets go of the grate and the timer says FLIP.</source>
        <translation>El pollo se pega hasta que se dora. Gíralo cuando se suelte de la rejilla y el temporizador diga GIRAR.</translation>
    </message>
    <message>
        <source>165 °F, not clear juices</source>
        <translation>165 °F, no jugos claros</translation>
    </message>
    <message>
        <source>Juices running clear are no proof. Measure 165&#xa0;°F / 74&#xa0;°C at the thickest part, away from the bone.</source>
        <translation>Que los jugos salgan claros no prueba nada. Mide 165&#xa0;°F / 74&#xa0;°C en lo más grueso, lejos del hueso.</translation>
    </message>
    <message>
        <source>A little pink inside is fine.</source>
        <translation>Un poco rosado por dentro está bien.</translation>
    </message>
    <message>
        <source>Choose thick chops</source>
        <translation>Elige chuletas gruesas</translation>
    </message>
    <message>
        <source>Chops 1–1½&#xa0;in (2.5–4&#xa0;cm) thick stay juicier; thin ones dry out quickly over the fire.</source>
        <translation>Las chuletas de 1–1½&#xa0;pulg. (2.5–4&#xa0;cm) de grosor quedan más jugosas; las finas se secan rápido al fuego.</translation>
    </message>
    <message>
        <source>Brine them, if you like</source>
        <translation>En salmuera, si quieres</translation>
    </message>
    <message>
        <source>Optional: an hour or two&#xa0;in salted water (1/4 cup kosher salt per quart or litre) keeps them moist. Pat dry.</source>
        <translation>Opcional: una o dos horas en&#xa0;agua con sal (1/4 de taza de sal gruesa por litro) las mantiene jugosas. Sécalas.</translation>
    </message>
    <message>
        <source>Preheat for 10–15&#xa0;minutes, brush the grate clean and oil it, then sear the chops over direct heat.</source>
        <translation>Precalienta 10–15&#xa0;minutos, cepilla la rejilla y acéitala, y sella las chuletas a fuego directo.</translation>
    </message>
    <message>
        <source>A seared chop releases by itself. Turn it at each FLIP: each face goes down twice, for crosshatch marks.</source>
        <translation>Una chuleta sellada se despega sola. Gírala en cada GIRAR: cada cara va dos veces abajo, para marcas cruzadas.</translation>
    </message>
    <message>
        <source>145 °F, then rest</source>
        <translation>145 °F y reposo</translation>
    </message>
    <message>
        <source>Take the chops off at 145&#xa0;°F / 63&#xa0;°C at the thickest part, then let them rest 3&#xa0;minutes before cutting.</source>
        <translation>Retira las chuletas a 145&#xa0;°F / 63&#xa0;°C en lo más grueso y déjalas reposar 3&#xa0;minutos antes de cortarlas.</translation>
    </message>
</context>
<context>
    <name>titleScreen.json</name>
    <message>
        <source>Scores</source>
        <translation>Marcadores</translation>
    </message>
    <message>
        <source>Badges</source>
        <translation>Insignias</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Consejos</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
</TS>
