/*
 * Runs the two graph menus and turns the pick into a points command or a change to the shared
 * charts settings.
 */
#include "graphs/graph_menu.h"

#include "files/file_commands.h"
#include "graphs/charts.h"
#include "graphs/points_editor.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/menu.h"

namespace kesto {

void chartTypeMenu() {
    waitButtonsUp();
    setMenuItems({"[B]ar", "[L]ine", "[D]ots", "[P]ie"});
    int16_t choice = runMenu(51, 10, 4, 1, "BLDP");
    // Entries stand in ChartType order, numbered from 1: Dots gives 3, stored as 2, dotChart.
    if (choice >= 1 && choice <= 4) charts.chartType = int16_t(choice - 1);
    // An F2 to F8 left here would make readCommandKey return at once.
    keys.currentKey = {key::space, false};
}

void graphMenu() {
    setMenuItems({"[S]ave Points", "[L]oad Points", "[E]dit points", "[T]ype ",
                  charts.keepScale ? "s[C]ale [ ON]" : "s[C]ale [OFF]"});
    // Case numbers follow the order of the labels above.
    switch (runMenu(51, 16, 5, 1, "SLETC")) {
        case 1: savePoints(); break;
        case 2: loadPoints(); break;
        case 3: pointsEditor(); break;
        case 4: chartTypeMenu(); break;
        case 5: charts.keepScale = !charts.keepScale; break;
        default: break;
    }
}

}  // namespace kesto
