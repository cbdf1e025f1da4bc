// The save file reader: the input read as a whole save file (header, key check, payload) and as
// the decrypted payload itself, whose values must load into range and survive a rewrite.

#include <string>

#include "FuzzTarget.h"
#include "engine/storage/SaveCipher.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/SavePayload.h"
#include "game/Data.h"
#include "progress/ProgressLimits.h"
#include "ui/shop/UpgradeObject.h"

namespace {

// A key for the fuzzing only: the inputs are files made with it (fuzz/seeds/save).
constexpr std::string_view kPassword = "Fuzz-Pass-0001";
// Key derivation is the slow part of opening a file; more rounds than this are not fuzzed.
constexpr int kMostRounds = 16;

void Payload(std::string_view text) {
    engine::SavePayload::Values values;
    std::string reason;
    if (!engine::SavePayload::Parse(text, values, reason)) {
        if (reason.empty()) FuzzFault("a payload refused without a reason");
        return;
    }
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            // What the progress does with a stored count: bring it into range, then add to it.
            const int loaded = ProgressLimits::Loaded(key, *number);
            const int grown = ProgressLimits::Add(loaded, 100, ProgressLimits::MaxOf(key));
            if (loaded < 0 || loaded > ProgressLimits::MaxOf(key) || grown < loaded)
                FuzzFault("a stored count left its range");
            // What the menu makes of an upgrade level and of the level index.
            if (ProgressLimits::MaxOf(key) == ProgressLimits::kMaxUpgradeLevel) {
                const int price =
                    UpgradeObject::PriceOf(Data::MainProgressFormula(static_cast<float>(loaded)));
                if (price < 1 || price >= ProgressLimits::kMax)
                    FuzzFault("an upgrade's price left the range coins have");
            }
            if (key == Data::level_save_key && loaded >= ProgressLimits::kMax)
                FuzzFault("the level's number would not fit");
        }
    }
    engine::SavePayload::Values again;
    if (!engine::SavePayload::Parse(engine::SavePayload::Dump(values), again, reason) ||
        again != values) {
        FuzzFault("a payload did not survive a rewrite");
    }
}

}  // namespace

void FuzzSaveFile(std::string_view input) {
    Payload(input);

    engine::SaveFile::Header header;
    std::string reason;
    if (!engine::SaveFile::ReadHeader(input, header, reason)) {
        if (reason.empty()) FuzzFault("a file refused without a reason");
        return;
    }
    if (header.iterations > kMostRounds) return;
    engine::SaveCipher::Key key{};
    if (!engine::SaveCipher::DeriveKey(kPassword, header.salt, header.iterations, key)) return;
    if (!engine::SaveCipher::SameBytes(engine::SaveCipher::KeyCheck(key), header.keyCheck)) return;
    std::string payload;
    if (engine::SaveFile::ReadPayload(input, header, key, payload)) Payload(payload);
    engine::SaveCipher::Wipe(key);
}
