// The editor's text view with a 100 MB document: taking the text, a keystroke
// at its end with the repaint, reading the text back; directly and through the
// TextBox element and its presenter. Runs on Qt's offscreen platform.

#include <desktop/DesktopDispatcher.h>
#include <desktop/presenters/Presenter.h>
#include <desktop/textview/TextView.h>

#include <platform/xaml/controls/TextBox.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include <sys/resource.h>

namespace {

using desktop::textview::TextView;

// This counts bytes, not characters: 104,857,600 of them. It is a floor, since the text ends with
// the first complete line that reaches it.
constexpr std::size_t DocumentSize = 100 * 1024 * 1024;

// Lines of 72 to 86 characters of ASCII words, accented Latin, Cyrillic, CJK
// and emoji (with ZWJ sequences and skin tones), ending with "\r\n".
std::shared_ptr<std::string const> const& Document()
{
    // Built on the first call and then shared: the benchmarks are handed the same constant buffer,
    // so none of them can alter the text another one measures.
    static auto const document = [] {
        // The count is in code points, not bytes or visible symbols: the thumb with its skin tone
        // is 2, the family is 5 (three people and two joiners).
        struct Word {
            char const* text;
            int characters;
        };
        Word const words[] = {
            { "the", 3 }, { "quick", 5 }, { "brown", 5 }, { "editor", 6 }, { "file", 4 }, { "save", 4 },
            { "caf\xc3\xa9", 4 }, { "na\xc3\xafve", 5 }, { "d\xc3\xa9j\xc3\xa0", 4 }, { "\xc3\xa9t\xc3\xa9", 3 },
            { "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", 6 }, { "\xd0\xbc\xd0\xb8\xd1\x80", 3 },
            { "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 3 }, { "\xe4\xb8\xad\xe6\x96\x87", 2 },
            { "\xf0\x9f\x98\x80", 1 }, { "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", 2 },
            { "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", 5 },
        };
        // The fixed seed gives the same document in every run, which keeps timings from different
        // runs comparable.
        std::mt19937 random(42);
        auto text = std::make_shared<std::string>();
        // The last line starts below DocumentSize and runs past it; the extra room normally spares
        // a reallocation that would copy the whole text.
        text->reserve(DocumentSize + 256);
        while (text->size() < DocumentSize) {
            // The remainder is 0 to 14, so the target is 72 to 86. The word that reaches it is
            // written whole: at 85 characters with a target of 86, a space and "editor" make 92.
            int const target = 72 + static_cast<int>(random() % 15);
            int characters = 0;
            while (characters < target) {
                auto const& word = words[random() % std::size(words)];
                if (characters > 0) {
                    *text += ' ';
                    ++characters;
                }
                *text += word.text;
                characters += word.characters;
            }
            *text += "\r\n";
        }
        // Only the pointer changes type here; the text itself is not copied.
        return std::shared_ptr<std::string const>(std::move(text));
    }();
    return document;
}

// sendEvent delivers directly instead of queueing, so the target has handled both events on return
// and they can live on the stack.
void KeyPress(QWidget* target, QString const& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void CtrlEnd(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(target, &press);
}

// Paints the view as the screen would: the whole window into an image.
void Paint(QWidget& window, QImage& image)
{
    // render draws the whole window whether or not anything is damaged, so each call costs a full
    // repaint. The painter must end before the image is used again, which leaving the function
    // ensures.
    QPainter painter(&image);
    window.render(&painter);
}

// The window is the view's parent and deletes it, so the view is a plain pointer. Window, view and
// image share one size, so a paint covers everything visible.
struct Shown {
    Shown()
    {
        view = new TextView(&window);
        window.resize(1000, 700);
        view->resize(1000, 700);
        window.show();
        view->setFocus();
        // Handles the events left by showing, resizing and focusing now, so that they don't fall
        // into the first measured iteration.
        QApplication::processEvents();
    }
    QWidget window;
    TextView* view;
    QImage image { 1000, 700, QImage::Format_ARGB32_Premultiplied };
};

// The store alone: the line scan of the original.
void BM_PieceTableSetText(benchmark::State& state)
{
    auto const& document = Document();
    desktop::textview::PieceTable table;
    for (auto _ : state) {
        table.SetText(document);
        benchmark::DoNotOptimize(table.LineCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document->size()));
    // Read after the loop, from the table as the last iteration left it.
    state.counters["lines"] = static_cast<double>(table.LineCount());
}
BENCHMARK(BM_PieceTableSetText)->Unit(benchmark::kMillisecond);

void BM_SetText(benchmark::State& state)
{
    auto const& document = Document();
    Shown shown;
    for (auto _ : state) {
        shown.view->SetText(document);
        Paint(shown.window, shown.image);
        state.PauseTiming();
        // Takes the document away outside the timing, so the next iteration doesn't hand the view
        // a buffer it already holds.
        shown.view->SetText(nullptr);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document->size()));
}
BENCHMARK(BM_SetText)->Unit(benchmark::kMillisecond);

void BM_CtrlEnd(benchmark::State& state)
{
    Shown shown;
    shown.view->SetText(Document());
    for (auto _ : state) {
        // Sends the caret back to the start so that every Ctrl+End has the whole document to
        // cross; this call is part of the measured time.
        shown.view->SetSelection(0, 0);
        CtrlEnd(shown.view);
        Paint(shown.window, shown.image);
    }
}
BENCHMARK(BM_CtrlEnd)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeAtTheEnd(benchmark::State& state)
{
    Shown shown;
    shown.view->SetText(Document());
    CtrlEnd(shown.view);
    // The first paint at the end of the document happens before the loop, so the iterations
    // measure only typing and repainting.
    Paint(shown.window, shown.image);
    for (auto _ : state) {
        KeyPress(shown.view, QStringLiteral("x"));
        Paint(shown.window, shown.image);
    }
}
BENCHMARK(BM_KeystrokeAtTheEnd)->Unit(benchmark::kMicrosecond);

// The same with the repaint as the event loop does it (only the damaged rows).
void BM_KeystrokeAtTheEndEventLoop(benchmark::State& state)
{
    Shown shown;
    shown.view->SetText(Document());
    CtrlEnd(shown.view);
    QApplication::processEvents();
    for (auto _ : state) {
        KeyPress(shown.view, QStringLiteral("x"));
        // Qt delivers the pending update here, in place of the full render that Paint forces.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeAtTheEndEventLoop)->Unit(benchmark::kMicrosecond);

// A document of one long line (minified data): the whole line is laid out.
void BM_SetTextOneLongLine(benchmark::State& state)
{
    auto const size = static_cast<std::size_t>(state.range(0));
    // Takes twice the wanted size because erasing the carriage returns below shortens the text;
    // for 65,536 bytes it starts from 131,072.
    auto const line = std::make_shared<std::string const>(Document()->substr(0, size * 2));
    std::string flat(line->begin(), line->end());
    // Erasing "\r" first lets each "\r\n" become a single space, and no line break is left to
    // split the line.
    std::erase(flat, '\r');
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    // The minimum keeps resize from lengthening the text, which would pad it with zero bytes.
    flat.resize(std::min(flat.size(), size));
    auto const text = std::make_shared<std::string const>(std::move(flat));
    Shown shown;
    for (auto _ : state) {
        // Setting the text again drops the letter typed in the previous iteration, so the line has
        // the same length each time.
        shown.view->SetText(text);
        Paint(shown.window, shown.image);
        KeyPress(shown.view, QStringLiteral("x"));
        Paint(shown.window, shown.image);
    }
}
BENCHMARK(BM_SetTextOneLongLine)->Arg(64 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_ReadText(benchmark::State& state)
{
    Shown shown;
    shown.view->SetText(Document());
    CtrlEnd(shown.view);
    // One edit before the loop makes the view's text differ from the buffer it was given, so
    // reading it can't just return that buffer.
    KeyPress(shown.view, QStringLiteral("x"));
    for (auto _ : state)
        benchmark::DoNotOptimize(shown.view->Text());
}
BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond);

// Through the element: the program sets Text, the presenter gives the view the
// element's buffer; a keystroke raises TextChanged; reading Text takes the
// view's text.
struct Element {
    Element()
    {
        box->AcceptsReturn(true);
        // The handler holds this object's address, so an Element must stay where it was made; the
        // benchmarks keep it as a local variable.
        box->TextChanged([this](auto const&, auto const&) { ++changes; });
        // The benchmarks send keys straight to this widget, so they depend on the presenter making
        // a TextView for a TextBox.
        view = qobject_cast<TextView*>(desktop::presenters::Presenter::Present(box, &window));
        window.resize(1000, 700);
        view->resize(1000, 700);
        window.show();
        view->setFocus();
        QApplication::processEvents();
    }
    std::shared_ptr<platform::xaml::controls::TextBox> box = std::make_shared<platform::xaml::controls::TextBox>();
    QWidget window;
    TextView* view;
    QImage image { 1000, 700, QImage::Format_ARGB32_Premultiplied };
    int changes = 0;
};

void BM_TextBoxSetText(benchmark::State& state)
{
    Element element;
    for (auto _ : state) {
        state.PauseTiming();
        // The element takes over a string of its own, so the 100 MB copy is made while the clock
        // is stopped and then moved in.
        std::string copy = *Document();
        state.ResumeTiming();
        element.box->Text(std::move(copy));
        Paint(element.window, element.image);
        state.PauseTiming();
        element.box->Text(std::string());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TextBoxSetText)->Unit(benchmark::kMillisecond);

void BM_TextBoxKeystrokeAtTheEnd(benchmark::State& state)
{
    Element element;
    element.box->Text(*Document());
    CtrlEnd(element.view);
    Paint(element.window, element.image);
    for (auto _ : state) {
        KeyPress(element.view, QStringLiteral("x"));
        Paint(element.window, element.image);
    }
    // Setting the text may raise the event as well, so a higher count is accepted and only a lower
    // one is an error.
    if (element.changes < static_cast<int>(state.iterations()))
        state.SkipWithError("TextChanged was not raised for every keystroke");
}
BENCHMARK(BM_TextBoxKeystrokeAtTheEnd)->Unit(benchmark::kMicrosecond);

void BM_TextBoxReadTextAfterAKeystroke(benchmark::State& state)
{
    Element element;
    element.box->Text(*Document());
    CtrlEnd(element.view);
    for (auto _ : state) {
        // Typing inside the loop changes the text before every read, so no read can reuse the
        // previous result; the keystroke's cost is included.
        KeyPress(element.view, QStringLiteral("x"));
        benchmark::DoNotOptimize(element.box->Text());
    }
}
BENCHMARK(BM_TextBoxReadTextAfterAKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already set in the environment. This must precede the
    // QApplication, which picks its platform when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // Elements belong to the view of the current dispatcher.
    auto const dispatcher = std::make_shared<desktop::DesktopDispatcher>();
    // The dispatcher takes its thread from the application, so it is made after it; the scope
    // lasts until main returns and so covers every benchmark.
    platform::foundation::Dispatcher::CurrentScope const scope(dispatcher);
    // QApplication has already removed the options it knows from argv, so the check below doesn't
    // reject them.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Document(); // made once, outside the measurements
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this in kilobytes, so 204800 prints as 200 MB. It is the peak of the whole
    // process, so it depends on which benchmarks were selected.
    std::printf("peak resident memory: %ld MB\n", usage.ru_maxrss / 1024);
    return 0;
}
