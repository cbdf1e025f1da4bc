/*
 * Renders strings with SDL_ttf and keeps the textures from frame to frame. Draw and Prepare pick a
 * font size, and Get finds or renders the white letters and, when wanted, the rim as separate
 * entries. Upright text that looks the same two frames running is laid into one composed texture,
 * while other text is copied from its entries. EndFrame has to run once a frame, since both that
 * test and the eviction of unused textures go by its count. Measure uses a font of its own that
 * stays at one size.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "platform/sdl/SdlBake.h"

namespace platform {
namespace {

using engine::TextAlign;

constexpr int kMeasureSize = 64;
// Below this each whole size is rendered as it is. From here on sizes go in steps of 4 percent, so
// text that grows smoothly makes a limited number of textures.
constexpr int kExactBelow = 28;
constexpr double kStep = 1.04;
constexpr int kMaxFontSize = 480;
// Far above any font the game would draw with (DejaVu Sans Bold is 0.7 MB).
constexpr size_t kMaxFontFileSize = 64 * 1024 * 1024;

// Mixes the text's bytes and then the three numbers into one key. Different input can still share
// a key, so the lookups compare the text and settings as well.
uint64_t Hash(std::string_view text, int fontSize, int outline, int wrapAlign) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    for (int v : {fontSize, outline, wrapAlign}) {
        h ^= static_cast<uint64_t>(static_cast<uint32_t>(v)) + 0x9e3779b97f4a7c15ULL + (h << 6) +
             (h >> 2);
    }
    return h;
}

// A newline at the end opens one more line, so "a" is one line and "a" with a newline is two.
// Measure counts the same way.
int CountLines(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

Uint8 Byte(float v) {
    return engine::Rgba8::Channel(v);
}

}  // namespace

std::unique_ptr<SdlTextCache> SdlTextCache::Open(SDL_Renderer* renderer,
                                                 const std::string& fontPath, std::string& error) {
    // Read as every other file is, so that a FIFO or a device named as the font is reported
    // rather than waited on; the fonts are made over the bytes, which the cache keeps.
    engine::AtomicFile::ReadResult read = engine::AtomicFile::Read(fontPath, kMaxFontFileSize);
    if (read.status != engine::AtomicFile::ReadResult::Status::Ok) {
        error = "Cannot open the font \"" + fontPath + "\": " +
                (read.status == engine::AtomicFile::ReadResult::Status::Missing ? "no such file"
                                                                                : read.error);
        return nullptr;
    }
    auto bytes = std::make_unique<std::string>(std::move(read.bytes));
    // Each call makes a separate font over the same bytes, and closing the font also closes its
    // stream. SDL_ttf reads glyphs from the stream as they are needed, so the bytes must outlive
    // both fonts.
    auto open = [&] {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        return stream ? TTF_OpenFontRW(stream, 1, kMeasureSize) : nullptr;
    };
    TTF_Font* font = open();
    TTF_Font* measure = font ? open() : nullptr;
    if (font == nullptr || measure == nullptr) {
        // The message is taken before the close, which might change SDL's last error.
        error = "Cannot open the font \"" + fontPath + "\": " + TTF_GetError();
        if (font) TTF_CloseFont(font);
        return nullptr;
    }
    // Moving the pointer leaves the string itself where it is, so the address the fonts read from
    // stays good.
    return std::unique_ptr<SdlTextCache>(
        new SdlTextCache(renderer, std::move(bytes), font, measure));
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::unique_ptr<std::string> fontBytes,
                           TTF_Font* font, TTF_Font* measure)
    : renderer_(renderer),
      fontBytes_(std::move(fontBytes)),
      font_(font),
      measure_(measure),
      fontSize_(kMeasureSize) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Heights are asked for as capital heights; the font's own proportion turns them into sizes.
    if (TTF_GlyphMetrics32(measure_, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0 && maxY > 0) {
        // If H is 48 high at size 64 the ratio is 0.75, and capitals of 30 pixels need size 40.
        // When the font gives no usable H the field keeps its initial value.
        capRatio_ = static_cast<float>(maxY) / kMeasureSize;
    }
    SDL_RendererInfo info{};
    // Only a software renderer gains from Stretched, so only then does Render keep the surfaces.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlTextCache::~SdlTextCache() {
    // The fonts are closed before the bytes go, as the members are destroyed after this body.
    Clear();
    TTF_CloseFont(font_);
    TTF_CloseFont(measure_);
}

void SdlTextCache::Clear() {
    for (auto& [key, entry] : entries_) Release(entry);
    entries_.clear();
    for (auto& [key, composed] : composed_) {
        SdlBake::Release(bakes_, composed.picture);
    }
    composed_.clear();
}

// Clearing the pointers makes a second call on the same entry do nothing.
void SdlTextCache::Release(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.surface) SDL_FreeSurface(entry.surface);
    entry.texture = nullptr;
    entry.surface = nullptr;
}

// False sends the caller to the entry's texture, which is there on every renderer.
bool SdlTextCache::Stretched(const Entry& entry, const SDL_FRect& dst, engine::Color color) {
    if (stretch_ == nullptr || entry.surface == nullptr) return false;
    const SDL_Rect area{0, 0, entry.surface->w, entry.surface->h};
    return stretch_->Copy(entry.surface, area, dst, engine::Rgba8::From(color),
                          SDL_ScaleModeLinear);
}

int SdlTextCache::FontSizeFor(float pixelHeight) const {
    // Keeps the logarithm below at zero or more and caps the size of the textures.
    const double wanted = std::clamp(static_cast<double>(pixelHeight) / capRatio_, 1.0,
                                     static_cast<double>(kMaxFontSize));
    if (wanted < kExactBelow) return std::max(4, static_cast<int>(std::lround(wanted)));
    // Steps round up, so large text is mostly shrunk a little rather than enlarged. A wanted size
    // of 100 lies at step 117.4, goes to 118 and gives 102. The small subtraction keeps a size
    // that sits right on a step from slipping to the next through rounding.
    const double step = std::ceil(std::log(wanted) / std::log(kStep) - 1e-9);
    return std::min(kMaxFontSize, static_cast<int>(std::lround(std::pow(kStep, step))));
}

void SdlTextCache::Render(Entry& entry) {
    // Changing the size or outline makes SDL_ttf drop its cached glyphs, so the font is touched
    // only when a setting differs. These remembered values hold only as long as font_ is changed
    // nowhere else.
    if (fontSize_ != entry.fontSize) {
        TTF_SetFontSize(font_, entry.fontSize);
        fontSize_ = entry.fontSize;
    }
    if (fontOutline_ != entry.outline) {
        TTF_SetFontOutline(font_, entry.outline);
        fontOutline_ = entry.outline;
    }
    entry.lines = CountLines(entry.text);
    if (entry.lines > 1 && fontWrapAlign_ != entry.wrapAlign) {
        TTF_SetFontWrappedAlign(font_, entry.wrapAlign);
        fontWrapAlign_ = entry.wrapAlign;
    }
    entry.ascent = TTF_FontAscent(font_);
    entry.lineSkip = TTF_FontLineSkip(font_);
    buffer_.assign(entry.text);
    // White letters can take any colour later through the texture's colour modulation.
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines at newlines only.
    SDL_Surface* surface = entry.lines > 1
                               ? TTF_RenderUTF8_Blended_Wrapped(font_, buffer_.c_str(), white, 0)
                               : TTF_RenderUTF8_Blended(font_, buffer_.c_str(), white);
    // A string without visible glyphs makes no surface; remembering that keeps us from asking
    // again every frame.
    if (surface == nullptr) return;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    // Stretched reads these pixels again later, so the entry takes over the surface; otherwise it
    // is freed once uploaded.
    if (software_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        entry.surface = surface;
    } else {
        SDL_FreeSurface(surface);
    }
    // The entry stays in the cache without a texture, and the error is logged once rather than for
    // each text.
    if (entry.texture == nullptr) {
        if (!warned_)
            engine::Log::Error(std::string("Cannot make a text texture: ") + SDL_GetError());
        warned_ = true;
        return;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    // Counts textures really made; Prepare compares it before and after to learn whether it did
    // any work.
    ++created_;
}

// Draw holds the letters' entry while it asks for the rim's, so entries_ must be a map that leaves
// its values in place when it grows.
SdlTextCache::Entry* SdlTextCache::Get(std::string_view text, int fontSize, int outline,
                                       int wrapAlign) {
    const uint64_t key = Hash(text, fontSize, outline, wrapAlign);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& found = it->second;
        if (found.text == text && found.fontSize == fontSize && found.outline == outline &&
            found.wrapAlign == wrapAlign) {
            found.lastUsed = frame_;
            return &found;
        }
        // Two texts with one hash: the newer takes the slot.
        Release(found);
        entries_.erase(it);
    }
    Entry entry;
    entry.text.assign(text);
    entry.fontSize = fontSize;
    entry.outline = outline;
    entry.wrapAlign = wrapAlign;
    entry.lastUsed = frame_;
    // The entry is stored even when nothing could be rendered, and callers have to check its
    // texture.
    Render(entry);
    return &entries_.emplace(key, std::move(entry)).first->second;
}

// Picks size, alignment and rim just as Draw does. The two must stay in step, or Draw would look
// for other entries than those made here. True when at least one new texture was made.
bool SdlTextCache::Prepare(const engine::TextDraw& text) {
    // Written as a negated comparison so that NaN is turned away as well.
    if (text.text.empty() || !(text.pixelHeight >= 1) || !(text.color.a > 0)) return false;
    const int64_t before = created_;
    const int fontSize = FontSizeFor(text.pixelHeight);
    // Scales the rendered size to the wanted one. With a ratio of 0.75, capitals of 75 pixels want
    // size 100, get 102, and k is 0.98.
    const float k = text.pixelHeight / capRatio_ / static_cast<float>(fontSize);
    const bool multiLine = text.text.find('\n') != std::string_view::npos;
    // Alignment means nothing for a single line, so 0 lets all three alignments share one texture.
    const int wrapAlign = !multiLine                       ? 0
                          : text.align == TextAlign::Left  ? TTF_WRAPPED_ALIGN_LEFT
                          : text.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER;
    Get(text.text, fontSize, 0, wrapAlign);
    if (text.outline > 0 && text.outlineColor.a > 0) {
        Get(text.text, fontSize, std::max(1, static_cast<int>(std::lround(text.outline / k))),
            wrapAlign);
    }
    return created_ != before;
}

void SdlTextCache::Draw(const engine::TextDraw& text) {
    if (text.text.empty() || !(text.pixelHeight >= 1) || !(text.color.a > 0)) return;
    // The whole-pixel rectangles below cast to int, which is undefined for infinity or NaN.
    if (!std::isfinite(text.position.x) || !std::isfinite(text.position.y)) return;
    const int fontSize = FontSizeFor(text.pixelHeight);
    const float wanted = text.pixelHeight / capRatio_;
    const float k = wanted / static_cast<float>(fontSize);
    const bool multiLine = text.text.find('\n') != std::string_view::npos;
    const int wrapAlign = !multiLine                       ? 0
                          : text.align == TextAlign::Left  ? TTF_WRAPPED_ALIGN_LEFT
                          : text.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER;
    Entry* main = Get(text.text, fontSize, 0, wrapAlign);
    if (main == nullptr || main->texture == nullptr) return;

    const float width = static_cast<float>(main->width) * k;
    const float capHeight = capRatio_ * static_cast<float>(fontSize);
    float x = text.position.x;
    if (text.align == TextAlign::Center) x -= width * 0.5f;
    if (text.align == TextAlign::Right) x -= width;
    // The middle of the capitals (of the whole block, for several lines) sits on the position.
    const float middle = static_cast<float>(main->ascent) - capHeight * 0.5f +
                         static_cast<float>((main->lines - 1) * main->lineSkip) * 0.5f;
    const float y = text.position.y - middle * k;
    const bool turned = std::fabs(text.angle) > 0.01f;

    auto blit = [&](const Entry& entry, float left, float top, engine::Color color) {
        const SDL_FRect dst{left, top, static_cast<float>(entry.width) * k,
                            static_cast<float>(entry.height) * k};
        // The stretch cannot rotate, so turned text always goes through the texture.
        if (!turned && Stretched(entry, dst, color)) return;
        SDL_SetTextureColorMod(entry.texture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(entry.texture, Byte(color.a));
        if (!turned) {
            SDL_RenderCopyF(renderer_, entry.texture, nullptr, &dst);
            return;
        }
        // The pivot counts from the copy's own corner. Rim and letters have different corners but
        // so turn around the same point on screen.
        const SDL_FPoint pivot{text.position.x - left, text.position.y - top};
        SDL_RenderCopyExF(renderer_, entry.texture, nullptr, &dst, text.angle, &pivot,
                          SDL_FLIP_NONE);
    };

    const Entry* outline = nullptr;
    float shift = 0;
    engine::Color rimColor = text.outlineColor;
    // The rim fades along with its letters.
    rimColor.a *= text.color.a;
    if (text.outline > 0 && text.outlineColor.a > 0) {
        // The rim is given in screen pixels but rendered in the font's, hence the division by k.
        // It is at least 1, as 0 would ask for the plain letters.
        const int rim = std::max(1, static_cast<int>(std::lround(text.outline / k)));
        outline = Get(text.text, fontSize, rim, wrapAlign);
        if (outline != nullptr && outline->texture == nullptr) outline = nullptr;
        // An outlined rendering is larger by the rim on each side, so it starts this much further
        // up and to the left.
        shift = static_cast<float>(rim) * k;
    }
    if (!turned) {
        // Upright text lands on whole pixels (SDL's copies truncate), so the composed texture
        // is laid out with the same whole-pixel rectangles a direct copy would use.
        auto rect = [&](const Entry& entry, float left, float top) {
            return SDL_Rect{static_cast<int>(left), static_cast<int>(top),
                            static_cast<int>(static_cast<float>(entry.width) * k),
                            static_cast<int>(static_cast<float>(entry.height) * k)};
        };
        const SDL_Rect mainRect = rect(*main, x, y);
        const SDL_Rect rimRect = outline ? rect(*outline, x - shift, y - shift) : mainRect;
        // The corner of both rectangles together. With letters at x 100 and a rim at 97, left is
        // 97 and the letters sit at 3 inside the composed texture.
        const int left = std::min(mainRect.x, rimRect.x);
        const int top = std::min(mainRect.y, rimRect.y);
        // Letters alone are laid white and tinted when copied, so a text that changes colour
        // keeps its texture; with a rim both colours are part of the look.
        const engine::Color letters = outline ? text.color : engine::Color::White();
        const engine::Color edge = outline ? text.outlineColor : engine::Color::Clear();
        // The look leaves out the place on screen and the text's alpha, so moving by whole pixels
        // or fading does not need a new texture. The text itself is compared separately.
        uint64_t look = Hash({}, fontSize, outline ? outline->outline : 0, wrapAlign);
        // Rounded to 1/4096, so differences too small to see count as the same look.
        for (float v : {k, letters.r, letters.g, letters.b, edge.r, edge.g, edge.b, edge.a}) {
            look = look * 1099511628211ULL ^ static_cast<uint64_t>(std::lround(v * 4096));
        }
        // Offsets and sizes are included because a move by part of a pixel can truncate the two
        // rectangles differently.
        for (int v : {mainRect.x - left, mainRect.y - top, rimRect.x - left, rimRect.y - top,
                      mainRect.w, mainRect.h, rimRect.w, rimRect.h}) {
            look = look * 1099511628211ULL ^ static_cast<uint64_t>(static_cast<uint32_t>(v));
        }
        const Composed* composed = FindComposed(text.text, look);
        // Composed only once the look has held for a frame: text that grows or shrinks in an
        // animation is copied directly rather than laid out anew every frame.
        if (composed == nullptr && main->heldLook == look && main->heldFrame == frame_ - 1) {
            SDL_Rect localMain = mainRect;
            SDL_Rect localRim = rimRect;
            localMain.x -= left;
            localMain.y -= top;
            localRim.x -= left;
            localRim.y -= top;
            // Laid together opaque; a fading text fades as a whole through the alpha modulation.
            engine::Color opaque = letters;
            opaque.a = 1;
            composed = Compose(text.text, look, *main, localMain, outline, localRim, opaque, edge);
        }
        // When one entry is drawn several times in a frame, the look of the first draw is the one
        // remembered.
        if (main->heldFrame != frame_) {
            main->heldLook = look;
            main->heldFrame = frame_;
        }
        // A composition that failed has no texture, and the text falls through to the direct
        // copies.
        if (composed != nullptr && composed->picture.texture != nullptr) {
            const SDL_Rect dst{left, top, composed->width, composed->height};
            // With a rim the colours are already in the picture and only the alpha is applied;
            // letters alone still need their colour.
            engine::Color tint = outline ? engine::Color::White() : text.color;
            tint.a = text.color.a;
            SdlBake::Tint(composed->picture, engine::Rgba8::From(tint));
            const SDL_Rect area{0, 0, composed->width, composed->height};
            SDL_RenderCopy(renderer_, composed->picture.texture, &area, &dst);
            return;
        }
    }
    // The rim goes first so that the letters cover its inner part.
    if (outline != nullptr) blit(*outline, x - shift, y - shift, rimColor);
    blit(*main, x, y, text.color);
}

// Both parts go into the key, so one text can have several looks composed at the same time.
uint64_t SdlTextCache::ComposedKey(std::string_view text, uint64_t look) {
    return Hash(text, 0, 0, 0) ^ (look * 0x9e3779b97f4a7c15ULL);
}

const SdlTextCache::Composed* SdlTextCache::FindComposed(std::string_view text, uint64_t look) {
    auto it = composed_.find(ComposedKey(text, look));
    if (it == composed_.end() || it->second.look != look || it->second.text != text) return nullptr;
    // Marks it as used this frame, which keeps EndFrame from evicting it.
    it->second.lastUsed = frame_;
    return &it->second;
}

// The rectangles are relative to the composed texture, not the screen.
const SdlTextCache::Composed* SdlTextCache::Compose(std::string_view text, uint64_t look,
                                                    const Entry& main, const SDL_Rect& mainRect,
                                                    const Entry* rim, const SDL_Rect& rimRect,
                                                    engine::Color color, engine::Color rimColor) {
    const uint64_t key = ComposedKey(text, look);
    auto it = composed_.find(key);
    if (it != composed_.end()) {
        // Two looks with one hash: the newer takes the slot.
        SdlBake::Release(bakes_, it->second.picture);
        composed_.erase(it);
    }
    Composed composed;
    composed.text.assign(text);
    composed.look = look;
    composed.lastUsed = frame_;
    // Letters at 3, 100 wide, with a rim at 0, 106 wide, need max(103, 106) = 106.
    const int width = std::max(mainRect.x + mainRect.w, rim ? rimRect.x + rimRect.w : 0);
    const int height = std::max(mainRect.y + mainRect.h, rim ? rimRect.y + rimRect.h : 0);
    SDL_Rect clip{};
    // The bake draws to a target of its own, so the caller's clip is noted before it starts and
    // set again once it has finished.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SdlBake bake(renderer_, width, height, bakes_);
    if (bake.Drawing()) {
        auto put = [&](const Entry& entry, const SDL_Rect& rect, engine::Color c) {
            SDL_SetTextureColorMod(entry.texture, Byte(c.r), Byte(c.g), Byte(c.b));
            SDL_SetTextureAlphaMod(entry.texture, Byte(c.a));
            SDL_RenderCopy(renderer_, entry.texture, nullptr, &rect);
        };
        if (rim) put(*rim, rimRect, rimColor);
        put(main, mainRect, color);
        composed.picture = bake.Finish(pixels_);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        if (composed.picture.texture) {
            composed.width = width;
            composed.height = height;
            ++composedCount_;
        }
    }
    // Stored even when the bake failed, so that it is not tried again on each frame the text is
    // drawn.
    return &composed_.emplace(key, std::move(composed)).first->second;
}

engine::TextSize SdlTextCache::Measure(std::string_view text, float pixelHeight) {
    if (text.empty() || !(pixelHeight > 0) || !std::isfinite(pixelHeight)) return {};
    // With a ratio of 0.75, capitals of 48 want size 64 and the scale is 1; capitals of 24 give
    // 0.5.
    const float scale = pixelHeight / capRatio_ / kMeasureSize;
    int widest = 0;
    int lines = 0;
    size_t start = 0;
    // Running up to and including the size lets a newline at the end count one last, empty line.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        // SDL_ttf needs a terminated string, which a part of a view is not.
        buffer_.assign(text.substr(start, end - start));
        int w = 0;
        int h = 0;
        // An empty line adds to the height but not to the width.
        if (!buffer_.empty() && TTF_SizeUTF8(measure_, buffer_.c_str(), &w, &h) == 0) {
            widest = std::max(widest, w);
        }
        ++lines;
        start = end + 1;
    }
    // One line is as high as its capitals; each further line adds the font's line distance.
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(measure_)) * scale;
    return {static_cast<float>(widest) * scale,
            pixelHeight + static_cast<float>(lines - 1) * lineSkip};
}

void SdlTextCache::EndFrame() {
    // Counted up first, so textures used in the frame just ended now carry frame_ - 1.
    ++frame_;
    const bool crowded = static_cast<int>(entries_.size() + composed_.size()) > kMaxTextures;
    if (!crowded && frame_ % 60 != 0) return;
    // When crowded, whatever the last frame did not use goes at once. Otherwise a sweep every 60
    // frames removes what has been idle for longer than kEvictAfterFrames. Textures still in use
    // stay even when that leaves the cache above its limit.
    const int64_t oldest = crowded ? frame_ - 1 : frame_ - kEvictAfterFrames;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < oldest) {
            Release(it->second);
            it = entries_.erase(it);
            ++evicted_;
        } else {
            ++it;
        }
    }
    for (auto it = composed_.begin(); it != composed_.end();) {
        if (it->second.lastUsed < oldest) {
            SdlBake::Release(bakes_, it->second.picture);
            it = composed_.erase(it);
            ++evicted_;
        } else {
            ++it;
        }
    }
}

// The first number is what is held now, letters, rims and compositions together; the others are
// running totals. Evictions count only what EndFrame removed, not Clear or a replaced slot.
SdlTextCache::Stats SdlTextCache::GetStats() const {
    return {static_cast<int>(entries_.size() + composed_.size()), created_, composedCount_,
            evicted_};
}

}  // namespace platform
