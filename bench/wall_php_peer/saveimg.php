<?php
// The photo wall's PHP peer, for the benchmark only: what a PHP script behind
// nginx does for the same upload with the same durability. The photo's file
// is synced before its row is committed, in an SQLite database in WAL mode
// with synchronous=FULL; the answer is the wall's.
$dir = $_SERVER['WALL_PEER_DIR'];
$body = file_get_contents('php://input');
$size = strlen($body);
if ($size < 4 || $size > 512 * 1024) {
    http_response_code(413);
    exit("the body must be one photo\n");
}
$info = getimagesizefromstring($body);
if ($info === false || $info[2] !== IMAGETYPE_JPEG) {
    http_response_code(415);
    exit("send one JPEG photo\n");
}
if ($info[0] !== 378 || $info[1] !== 378) {
    http_response_code(422);
    exit("the photo must be 378 x 378 pixels\n");
}
$name = strtolower(rtrim(strtr(base64_encode(random_bytes(16)), '+/', 'ab'), '='));
$file = fopen("$dir/photos/$name.jpg", 'xb');
fwrite($file, $body);
fflush($file);
fsync($file);
fclose($file);

$db = new SQLite3("$dir/wall.db");
$db->busyTimeout(5000);
$db->exec('PRAGMA journal_mode=WAL');
$db->exec('PRAGMA synchronous=FULL');
$insert = $db->prepare('INSERT INTO photos (name, arrived, size) VALUES (?, ?, ?)');
$insert->bindValue(1, $name);
$insert->bindValue(2, intdiv(hrtime(true), 1000000));
$insert->bindValue(3, $size);
if ($insert->execute() === false) {
    http_response_code(503);
    exit("the photo could not be stored\n");
}
header('Content-Type: application/x-www-form-urlencoded');
header('Cache-Control: no-store');
echo 'base=' . rawurlencode($_SERVER['HTTP_HOST'] . '/gallery/photos') . "&filename=$name.jpg";
