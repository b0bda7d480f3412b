#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <SDL/SDL.h>

#include "Base/App/Log.h"

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/krel-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

LogCapture::LogCapture() {
    Log::attach(&m_stream);
}

LogCapture::~LogCapture() {
    Log::attach(nullptr);
}

std::vector<std::string> LogCapture::lines() const {
    std::vector<std::string> result;
    std::istringstream in(m_stream.str());
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> result;
    for (const std::string& line : lines()) {
        const std::size_t first = line.find(" : ");
        const std::size_t second = first == std::string::npos ? first : line.find(" : ", first + 3);
        result.push_back(second == std::string::npos ? line : line.substr(second + 3));
    }
    return result;
}

bool LogCapture::contains(const std::string& fragment) const {
    return m_stream.str().find(fragment) != std::string::npos;
}

void LogCapture::clear() {
    m_stream.str(std::string());
    m_stream.clear();
}

bool startTestVideo() {
    setenv("LP_NUM_THREADS", "0", 1);
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        SDL_Delay(100);
    }
    return false;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}
