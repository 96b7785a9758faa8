#pragma once
// A data block: a component that owns one saved record and takes part in the registry's
// load-or-create pass. Its save key is its class name.
#include <string>

#include "engine/core/component.h"

namespace brasslyn {

class IGameData {
  public:
    virtual ~IGameData() = default;
    virtual void Initiate() = 0;
    virtual void NewData() = 0;
    virtual void UpdateData() = 0;
    virtual void Delete() = 0;
    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
    virtual bool HasData() = 0;
    virtual bool HasUpdateData() = 0;
    virtual Routine ProcessData() = 0;
    virtual std::string GetName() = 0;
};

class GameData : public Component, public IGameData {
    BRASSLYN_CLASS(GameData, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    void Initiate() override {}
    void NewData() override {}
    void UpdateData() override {}
    void Delete() override {}
    void SaveData() override {}
    void LoadData() override {}
    bool HasData() override;  // a record exists under GetName()
    bool HasUpdateData() override { return false; }
    Routine ProcessData() override;
    std::string GetName() override { return Class().name; }
};

}  // namespace brasslyn
