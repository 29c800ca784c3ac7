#pragma once
// The message interface with real dialogs: information, error and Yes/No
// boxes with their icons, and the hourglass pointer.
#include "startup/mensajes.h"

namespace jub {

class DialogosQt : public Interlocutor {
public:
    void Informar(std::string_view texto, std::string_view titulo) override;
    void Error(std::string_view texto, std::string_view titulo) override;
    bool Preguntar(std::string_view texto, std::string_view titulo) override;
    void PunteroReloj() override;
    void PunteroNormal() override;
};

}  // namespace jub
