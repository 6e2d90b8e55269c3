// The frame on the web page: the frame's texts handed to the page's script (page/frame.js)
// whenever they change, and a problem chosen in the page's list, reached through the program's
// own Select problem (its number dialog), with the number typed and OK pressed as a user would.
#pragma once

namespace platform {

// After a picture is shown: the texts to the page when they differ from the last ones.
void ShowWebFrame();

// The page chose problem `number`: when no menu, dialog or box is open, sends the program's
// Select problem command and keeps the number for the dialog it opens; false (nothing sent)
// otherwise, or for a number the frame does not know.
bool StartProblemChoice(int number);
// Called before the page's queue is read: while a choice is under way, gives the open number
// dialog its next input (a digit, then OK) and returns true. A choice whose dialog did not open
// is dropped.
bool FeedProblemChoice();

}  // namespace platform
