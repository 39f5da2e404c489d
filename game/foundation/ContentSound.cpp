/*
 * Resolves logical sound names through a map built in Awake and passes the result to the global
 * audio player. Both play calls go through Lookup, which alone decides whether a missing name is
 * silent or logged. Nothing about running sounds is kept here.
 */
#include "game/foundation/ContentSound.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "game/foundation/ISounded.h"

namespace game {

PB_COMPONENT(ContentSound);

void ContentSound::Awake() {
    _clips.clear();
    // emplace keeps the existing entry, so the first record wins. Later edits to clips have no
    // effect until Awake runs again.
    for (const Sound& s : clips)
        if (!_clips.emplace(s.name, s.clip).second)
            engine::Log::Error("ContentSound on '" + gameObject()->name() + "': the name \"" +
                               s.name + "\" is mapped twice; the first entry is used");
}

// Returns a pointer into _clips, valid until the map is rebuilt.
const std::string* ContentSound::Lookup(const std::string& clip_name) const {
    auto it = _clips.find(clip_name);
    if (it != _clips.end()) return &it->second;
    if (!onlyDuringSession)
        engine::Log::Error("ContentSound on '" + gameObject()->name() + "': no sound for \"" +
                           clip_name + "\"");
    return nullptr;
}

void ContentSound::Play(const std::string& clip_name) {
    if (const std::string* sound = Lookup(clip_name)) engine::Audio::PlaySound(*sound);
}

// For an unmapped name whileCondition is discarded without being called.
void ContentSound::PlayWhile(const std::string& clip_name, std::function<bool()> whileCondition) {
    if (const std::string* sound = Lookup(clip_name))
        engine::Audio::PlaySoundWhile(*sound, std::move(whileCondition));
}

std::vector<std::string> ContentSound::GetClipNames() const {
    std::vector<std::string> names;
    for (const auto& c : gameObject()->components()) {
        // Components already marked for destruction no longer contribute names.
        if (c->destroyRequested()) continue;
        if (const auto* sounded = dynamic_cast<const ISounded*>(c.get()))
            for (std::string& n : CollectionUtil::Collect<std::string>(sounded->GetSoundNames()))
                names.push_back(std::move(n));
    }
    // Sorting brings equal names together for unique: Hit, Attack, Hit becomes Attack, Hit, Hit
    // and then Attack, Hit.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace game
