#pragma once
// A screen made once from its template and kept across scene loads (the loading screen,
// the advertisement card): the template is loaded from its resource when it is not known
// yet, instantiated and kept, and its component T returned. Nothing, logged under `who`
// (the component's name), when the template or the component is missing.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"

namespace game {

template <class T>
T* MakeKeptScreen(const char* templateName, const char* resourcePath, const char* who) {
    engine::GameObject* templ = engine::TemplateLibrary::Find(templateName);
    if (templ == nullptr) {
        const auto loaded = engine::TemplateLibrary::Load(resourcePath);
        if (!loaded.ok()) engine::Log::Error(std::string(who) + ": " + loaded.error);
        templ = engine::TemplateLibrary::Find(templateName);
    }
    if (templ == nullptr) {
        engine::Log::Error(std::string(who) + ": no template " + templateName + " in " +
                           resourcePath);
        return nullptr;
    }
    engine::GameObject* object = engine::GameObject::Instantiate(*templ);
    object->DontDestroyOnLoad();
    T* component = object->GetComponent<T>();
    if (component == nullptr) {
        engine::Log::Error(std::string(who) + ": " + templateName + " has no " + who);
        engine::GameObject::Destroy(object);
    }
    return component;
}

}  // namespace game
