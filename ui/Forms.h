// The program's three windows, created once at start-up and kept until it ends.
#pragma once

namespace vorlund {

class TForm1;
class TForm2;
class TForm3;

extern TForm1* Form1; // the main window
extern TForm2* Form2; // the new-game dialog
extern TForm3* Form3; // the game-over dialog

} // namespace vorlund
