// Fuzz target: the blocks of chapter pages 1 to 5 as a saved game holds them
// (one after the other), each read into a fresh page, in the mode without a
// window. A block that reads must write back the tokens it read and read
// again into the same page state; one that does not must leave its page as
// it was built.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "Base/Gph/GphWindow.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/PageScreen1.h"
#include "Code/Game/PageScreen2.h"
#include "Code/Game/PageScreen3.h"
#include "Code/Game/PageScreen4.h"
#include "Code/Game/PageScreen5.h"

namespace {

struct Setup {
    std::unique_ptr<KrelApplication> app;
    Setup() {
        GphWindow::setHeadless(true);
        app = std::make_unique<KrelApplication>();
        GphWindow* window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        if (window == nullptr) {
            std::abort();
        }
        app->setWindow(window);
    }
};

std::string blockOf(UiWindow& page) {
    std::ostringstream out;
    page.write(out);
    return out.str();
}

template <class Page>
void readPage(KrelApplication* app, std::istream& in) {
    Page page(app, nullptr);
    const std::string fresh = blockOf(page);
    if (page.read(in) != 0) {
        if (blockOf(page) != fresh) {
            std::abort();  // a refused block changed the page
        }
        return;
    }
    const std::string written = blockOf(page);
    Page again(app, nullptr);
    std::istringstream back(written);
    if (again.read(back) != 0 || blockOf(again) != written) {
        std::abort();  // what was read does not come back
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    KrelApplication* app = setup.app.get();
    readPage<PageScreen1>(app, in);
    readPage<PageScreen2>(app, in);
    readPage<PageScreen3>(app, in);
    readPage<PageScreen4>(app, in);
    readPage<PageScreen5>(app, in);
    return 0;
}
