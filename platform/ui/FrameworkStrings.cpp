#include "platform/ui/FrameworkStrings.h"

namespace ui {

const std::vector<StringEntry>& FrameworkStringTable() {
    static const std::vector<StringEntry> table = {
        {kStringEnterInteger,
         {"Please enter an integer.", "Bitte geben Sie eine ganze Zahl ein.",
          "Introduzca un número entero.", "Veuillez entrer un nombre entier."}},
        {kStringEnterNumber,
         {"Please enter a number.", "Bitte geben Sie eine Zahl ein.", "Introduzca un número.",
          "Veuillez entrer un nombre."}},
    };
    return table;
}

}  // namespace ui
