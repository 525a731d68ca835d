// The physical floor of emberlord's six countdowns: the least any X11
// program can spend to show them, written straight against Xlib with no
// toolkit, to compare the app and its X server with in the same run:
//
//     six_tick_xlib [--size WxH] [--shm]
//
// Six independent countdowns of the app's form (minutes, a colon and two
// digits), started 160 ms apart and each redrawn once a second from one
// absolute clock, in the places, font (DejaVu Sans Bold), size and colours
// of the app's banners, scaled as the app scales its design (1136 x 640)
// to fit the window. Edges are not smoothed, as the board draws them.
//
// By default each tick is drawn by the X server: a fill of the number's
// line in the banner's grey and the number from glyphs uploaded to the
// server once (Xft over XRender), a few dozen bytes of requests and no
// round trip. With --shm the number is drawn as a raster toolkit draws it
// instead: into the program's own image, from glyph masks rasterised once,
// and the changed rectangle sent through shared memory (MIT-SHM), waiting
// for the server's completion event before the image is written again.
//
// Each process's CPU is read from /proc by the benchmark (bench/footprint.py);
// with EMBER_TRACE_FRAMES set each tick is reported on stderr as the app
// reports its frames.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <math.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

enum { kBanners = 6 };

struct Banner {
    // The number's line, in window pixels: what each tick repaints.
    int x, y, w, h;
    // Where the countdown stands and when it next changes.
    int remaining;
    double due;
};

static double now_s(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// The app's countdown text: minutes, a colon and two digits of seconds.
static int countdown_text(int seconds, char* out, size_t size) {
    return snprintf(out, size, "%d:%02d", seconds / 60, seconds % 60);
}

// Glyph masks for the digits and the colon, rasterised once (for --shm).
struct DigitMask {
    XftChar8 ch;
    int x, y, w, h, advance; // the mask's top left from the pen position, its size
    unsigned char* alpha;    // w x h coverage, 0 or 255 (edges not smoothed)
};

struct Program {
    Display* display;
    Window window;
    GC gc;
    XftDraw* draw;
    XftFont* font;
    XftColor ink;
    unsigned long grey;
    // --shm: the window's image in shared memory.
    int shm;
    XShmSegmentInfo segment;
    XImage* image;
    int completion;
    int pending; // puts the server has not finished reading
    struct DigitMask glyphs[11];
    int ascent, descent;
};

static struct DigitMask* glyph_of(struct Program* p, char c) {
    for (int i = 0; i < 11; ++i)
        if (p->glyphs[i].ch == (XftChar8)c)
            return &p->glyphs[i];
    return NULL;
}

// Rasterises each glyph once by drawing it with Xft into a pixmap and
// reading its pixels back: the same rasteriser and hinting as the server
// path, done before the clock starts.
static void rasterise_glyphs(struct Program* p) {
    const char* chars = "0123456789:";
    const int depth = DefaultDepth(p->display, DefaultScreen(p->display));
    for (int i = 0; i < 11; ++i) {
        struct DigitMask* g = &p->glyphs[i];
        g->ch = (XftChar8)chars[i];
        XGlyphInfo info;
        XftTextExtents8(p->display, p->font, &g->ch, 1, &info);
        g->x = -info.x;
        g->y = -info.y;
        g->w = info.width;
        g->h = info.height;
        g->advance = info.xOff;
        if (g->w <= 0 || g->h <= 0) {
            g->alpha = NULL;
            continue;
        }
        Pixmap pm =
            XCreatePixmap(p->display, p->window, (unsigned)g->w, (unsigned)g->h, (unsigned)depth);
        XSetForeground(p->display, p->gc, BlackPixel(p->display, DefaultScreen(p->display)));
        XFillRectangle(p->display, pm, p->gc, 0, 0, (unsigned)g->w, (unsigned)g->h);
        XftDraw* d =
            XftDrawCreate(p->display, pm, DefaultVisual(p->display, DefaultScreen(p->display)),
                          DefaultColormap(p->display, DefaultScreen(p->display)));
        XftColor white;
        XRenderColor rc = {0xffff, 0xffff, 0xffff, 0xffff};
        XftColorAllocValue(p->display, DefaultVisual(p->display, DefaultScreen(p->display)),
                           DefaultColormap(p->display, DefaultScreen(p->display)), &rc, &white);
        XftDrawString8(d, &white, p->font, info.x, info.y, &g->ch, 1);
        XImage* img =
            XGetImage(p->display, pm, 0, 0, (unsigned)g->w, (unsigned)g->h, AllPlanes, ZPixmap);
        g->alpha = static_cast<unsigned char*>(malloc((size_t)g->w * (size_t)g->h));
        for (int y = 0; y < g->h; ++y)
            for (int x = 0; x < g->w; ++x)
                g->alpha[y * g->w + x] = (XGetPixel(img, x, y) & 0xff) >= 0x80 ? 255 : 0;
        XDestroyImage(img);
        XftDrawDestroy(d);
        XFreePixmap(p->display, pm);
    }
}

static void open_shm(struct Program* p, int w, int h) {
    const int screen = DefaultScreen(p->display);
    p->image = XShmCreateImage(p->display, DefaultVisual(p->display, screen),
                               (unsigned)DefaultDepth(p->display, screen), ZPixmap, NULL,
                               &p->segment, (unsigned)w, (unsigned)h);
    p->segment.shmid =
        shmget(IPC_PRIVATE, (size_t)p->image->bytes_per_line * (size_t)h, IPC_CREAT | 0600);
    p->segment.shmaddr = p->image->data = static_cast<char*>(shmat(p->segment.shmid, nullptr, 0));
    p->segment.readOnly = False;
    XShmAttach(p->display, &p->segment);
    XSync(p->display, False);
    shmctl(p->segment.shmid, IPC_RMID, NULL); // gone once both sides detach
    p->completion = XShmGetEventBase(p->display) + ShmCompletion;
    memset(p->image->data, 0, (size_t)p->image->bytes_per_line * (size_t)h);
}

static void fill_image(struct Program* p, int x0, int y0, int w, int h, unsigned long pixel) {
    for (int y = y0; y < y0 + h; ++y) {
        unsigned int* line =
            (unsigned int*)(p->image->data + (size_t)y * (size_t)p->image->bytes_per_line);
        for (int x = x0; x < x0 + w; ++x)
            line[x] = (unsigned int)pixel;
    }
}

static void wait_for_puts(struct Program* p) {
    while (p->pending > 0) {
        XEvent e;
        XNextEvent(p->display, &e);
        if (e.type == p->completion)
            --p->pending;
    }
}

static void draw_banner(struct Program* p, const struct Banner* b) {
    char text[16];
    const int n = countdown_text(b->remaining, text, sizeof text);
    XGlyphInfo extent;
    XftTextExtents8(p->display, p->font, (const XftChar8*)text, n, &extent);
    const int penX = b->x + (b->w - extent.xOff) / 2;
    const int baseline = b->y + p->ascent;
    if (!p->shm) {
        XFillRectangle(p->display, p->window, p->gc, b->x, b->y, (unsigned)b->w, (unsigned)b->h);
        XftDrawString8(p->draw, &p->ink, p->font, penX, baseline, (const XftChar8*)text, n);
        XFlush(p->display);
        return;
    }
    // The server may still be reading the last put's pixels.
    wait_for_puts(p);
    fill_image(p, b->x, b->y, b->w, b->h, p->grey);
    int pen = penX;
    for (int i = 0; i < n; ++i) {
        const struct DigitMask* g = glyph_of(p, text[i]);
        if (!g)
            continue;
        for (int y = 0; y < g->h && g->alpha; ++y) {
            const int py = baseline + g->y + y;
            if (py < b->y || py >= b->y + b->h)
                continue;
            unsigned int* line =
                (unsigned int*)(p->image->data + (size_t)py * (size_t)p->image->bytes_per_line);
            for (int x = 0; x < g->w; ++x)
                if (g->alpha[y * g->w + x])
                    line[pen + g->x + x] = (unsigned int)p->ink.pixel;
        }
        pen += g->advance;
    }
    XShmPutImage(p->display, p->window, p->gc, p->image, b->x, b->y, b->x, b->y, (unsigned)b->w,
                 (unsigned)b->h, True);
    ++p->pending;
    XFlush(p->display);
}

int main(int argc, char** argv) {
    int w = 1136, h = 640;
    struct Program p;
    memset(&p, 0, sizeof p);
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            sscanf(argv[++i], "%dx%d", &w, &h);
        else if (strcmp(argv[i], "--shm") == 0)
            p.shm = 1;
    }
    const int trace = getenv("EMBER_TRACE_FRAMES") != NULL;
    p.display = XOpenDisplay(NULL);
    if (!p.display) {
        fprintf(stderr, "six-tick-xlib: no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(p.display);
    Visual* visual = DefaultVisual(p.display, screen);
    Colormap colormap = DefaultColormap(p.display, screen);
    const double scale = fmin(w / 1136.0, h / 640.0);
    const double offX = (w - 1136 * scale) / 2, offY = (h - 640 * scale) / 2;

    // The board behind the banners is left as the window's background: the
    // ticks never repaint it.
    p.window = XCreateSimpleWindow(p.display, RootWindow(p.display, screen), 0, 0, (unsigned)w,
                                   (unsigned)h, 0, 0, 0x3a2a1e);
    XStoreName(p.display, p.window, "six-tick-xlib");
    XSelectInput(p.display, p.window, ExposureMask);
    p.gc = XCreateGC(p.display, p.window, 0, NULL);
    p.grey = 0x666666;
    XSetForeground(p.display, p.gc, p.grey);
    p.draw = XftDrawCreate(p.display, p.window, visual, colormap);
    char pattern[128];
    snprintf(pattern, sizeof pattern, "DejaVu Sans:bold:pixelsize=%d:antialias=false:hinting=false",
             (int)lround(24 * scale));
    p.font = XftFontOpenName(p.display, screen, pattern);
    if (!p.font) {
        fprintf(stderr, "six-tick-xlib: no font\n");
        return 1;
    }
    p.ascent = p.font->ascent;
    p.descent = p.font->descent;
    XRenderColor cream = {0xffff, 0xf4f4, 0xe0e0, 0xffff};
    XftColorAllocValue(p.display, visual, colormap, &cream, &p.ink);

    struct Banner banners[kBanners];
    const double start = now_s() + 0.2;
    for (int i = 0; i < kBanners; ++i) {
        // The app's banner text boxes (180 x 36 units), the number's line
        // centred in them as the app centres it.
        const double bx = 134 + 379 * (i % 3), by = 99 + 280 * (i / 3);
        struct Banner* b = &banners[i];
        b->x = (int)floor(offX + bx * scale);
        b->w = (int)ceil(offX + (bx + 180) * scale) - b->x;
        b->h = p.ascent + p.descent;
        b->y = (int)lround(offY + (by + 18) * scale - b->h / 2.0);
        b->remaining = 8 * 60 - 1;
        b->due = start + 0.16 * i;
    }
    XMapWindow(p.display, p.window);
    // Drawn only once mapped: the first Expose.
    for (;;) {
        XEvent e;
        XNextEvent(p.display, &e);
        if (e.type == Expose)
            break;
    }
    if (p.shm) {
        open_shm(&p, w, h);
        rasterise_glyphs(&p);
        XSetForeground(p.display, p.gc, p.grey);
        fill_image(&p, 0, 0, w, h, 0x3a2a1e);
    }
    const int fd = ConnectionNumber(p.display);
    for (;;) {
        double next = banners[0].due;
        for (int i = 1; i < kBanners; ++i)
            next = fmin(next, banners[i].due);
        const double wait = next - now_s();
        if (wait > 0) {
            struct pollfd pfd = {fd, POLLIN, 0};
            poll(&pfd, 1, (int)ceil(wait * 1000));
        }
        while (XPending(p.display)) {
            XEvent e;
            XNextEvent(p.display, &e);
            if (e.type == p.completion && p.shm && p.pending > 0)
                --p.pending;
        }
        const double t = now_s();
        for (int i = 0; i < kBanners; ++i) {
            struct Banner* b = &banners[i];
            if (t < b->due)
                continue;
            const double began = now_s();
            draw_banner(&p, b);
            if (trace)
                fprintf(stderr, "six-tick-xlib: frame at %.1f ms took %.2f ms, %dx%d\n",
                        (t - start) * 1000, (now_s() - began) * 1000, b->w, b->h);
            b->remaining = b->remaining > 0 ? b->remaining - 1 : 8 * 60 - 1;
            b->due += 1.0;
        }
    }
}
