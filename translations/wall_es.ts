<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>WallPage</name>
    <message>
        <source>Jan</source>
        <translation>ene</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>feb</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>mar</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>abr</translation>
    </message>
    <message>
        <source>May</source>
        <translation>may</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>jun</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>jul</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>ago</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>sept</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>oct</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>nov</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>dic</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>Wall of Fame</source>
        <translation>Muro de la fama</translation>
    </message>
    <message>
        <source>Fresh off the grill: the latest dishes shared from Emberlord, newest first.</source>
        <translation>Recién salidos de la parrilla: los últimos platos compartidos desde Emberlord, primero los más nuevos.</translation>
    </message>
    <message>
        <source>Earlier feasts from the grill.</source>
        <translation>Asados de otros días.</translation>
    </message>
    <message>
        <source>The coals are still heating up: no photos yet. Grill something and share it from the app!</source>
        <translation>Las brasas aún se están prendiendo: todavía no hay fotos. ¡Asa algo y compártelo desde la app!</translation>
    </message>
    <message>
        <source>No older photos.</source>
        <translation>No hay fotos más antiguas.</translation>
    </message>
    <message>
        <source>A dish shared on %1</source>
        <translation>Un plato compartido el %1</translation>
    </message>
    <message>
        <source>More photos</source>
        <translation>Más fotos</translation>
    </message>
    <message>
        <source>Newest</source>
        <translation>Más recientes</translation>
    </message>
    <message>
        <source>Older photos</source>
        <translation>Fotos anteriores</translation>
    </message>
    <message>
        <source>Shared from the Emberlord grill timer</source>
        <translation>Compartido desde el temporizador de parrilla Emberlord</translation>
    </message>
</context>
</TS>
