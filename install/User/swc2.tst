(A B C W J E F H)
