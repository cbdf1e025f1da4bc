#pragma once
// What an option panel of the main menu's toolbar may answer: told each time its option gains
// the focus.

class IToolbarItem {
public:
    virtual ~IToolbarItem() = default;
    virtual void OnSelected() = 0;
};
