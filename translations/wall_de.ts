<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>WallPage</name>
    <message>
        <source>Jan</source>
        <translation>Jan.</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb.</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>März</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Aug.</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Sep.</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>Okt.</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov.</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dez.</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1. %2 %3</translation>
    </message>
    <message>
        <source>Wall of Fame</source>
        <translation>Ruhmeswand</translation>
    </message>
    <message>
        <source>Fresh off the grill: the latest dishes shared from Emberlord, newest first.</source>
        <translation>Frisch vom Grill: die neuesten Gerichte aus Emberlord, das jüngste zuerst.</translation>
    </message>
    <message>
        <source>Earlier feasts from the grill.</source>
        <translation>Frühere Festmahle vom Grill.</translation>
    </message>
    <message>
        <source>The coals are still heating up: no photos yet. Grill something and share it from the app!</source>
        <translation>Die Kohle glüht noch vor: noch keine Fotos. Grill etwas und teil es aus der App!</translation>
    </message>
    <message>
        <source>No older photos.</source>
        <translation>Keine älteren Fotos.</translation>
    </message>
    <message>
        <source>A dish shared on %1</source>
        <translation>Ein Gericht vom %1</translation>
    </message>
    <message>
        <source>More photos</source>
        <translation>Weitere Fotos</translation>
    </message>
    <message>
        <source>Newest</source>
        <translation>Neueste</translation>
    </message>
    <message>
        <source>Older photos</source>
        <translation>Ältere Fotos</translation>
    </message>
    <message>
        <source>Shared from the Emberlord grill timer</source>
        <translation>Geteilt aus dem Emberlord-Grill-Timer</translation>
    </message>
</context>
</TS>
